#include "app/fatal_error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <chrono>
#include <memory>
#include <semaphore>

#include "platform/fatal_exit.h"
#include "ui/gui_thread.h"
#include "ui/translations.h"

namespace orbyx {

namespace {

constexpr std::chrono::seconds workerWait{5};

void showBox(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Orbyx"), text);
}

}  // namespace

void showFatalErrorBox(const char* text) {
    const QString message = uiText(text);
    if (QThread::currentThread() == qApp->thread()) {
        showBox(message);
        return;
    }
    // The box is shown by the GUI thread; the worker waits for it to close, but not forever,
    // so a GUI thread that is itself stuck cannot keep the process from exiting.
    const auto closed = std::make_shared<std::binary_semaphore>(0);
    guiThreadPoster()([message, closed] {
        showBox(message);
        closed->release();
    });
    (void)closed->try_acquire_for(workerWait);
}

void installFatalErrorBox() {
    setFatalErrorBox(showFatalErrorBox);
}

}  // namespace orbyx
