#include "app/fatal_error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QSemaphore>
#include <QThread>

#include <memory>

#include "platform/fatal_exit.h"

namespace orbyx {

namespace {

constexpr int workerWaitMs = 5000;

void showBox(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Orbyx"), text);
}

}  // namespace

void showFatalErrorBox(const char* text) {
    const QString message = QString::fromLocal8Bit(text);
    if (QThread::currentThread() == qApp->thread()) {
        showBox(message);
        return;
    }
    const auto closed = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        qApp,
        [message, closed] {
            showBox(message);
            closed->release();
        },
        Qt::QueuedConnection);
    closed->tryAcquire(1, workerWaitMs);
}

void installFatalErrorBox() {
    setFatalErrorBox(showFatalErrorBox);
}

}  // namespace orbyx
