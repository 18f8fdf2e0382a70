#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "support/polling.h"
#include "ui/qt_dialogs.h"

namespace orbyx {
namespace {

using namespace std::chrono_literals;

// A worker's message box is shown by the GUI thread, and the worker gets the user's answer.
TEST(QtDialogsGateTest, AWorkersMessageBoxIsShownByTheGuiThreadAndAnswered) {
    QtDialogs dialogs(nullptr);
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(10);

    std::atomic<bool> returned{false};
    MessageAnswer answer = MessageAnswer::Cancel;
    std::thread worker([&] {
        answer = dialogs.messageBox("Go on?", "Question", MessageButtons::OkCancel);
        returned = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return returned.load(); }, testing::waitMs));
    worker.join();
    EXPECT_EQ(shown, "Go on?");
    EXPECT_EQ(answer, MessageAnswer::Ok);
}

// A worker's call still waiting when the dialogs are abandoned (the program quits) is answered
// at once, as a cancel, and its box is never shown; so is every later call.
TEST(QtDialogsGateTest, CallsWaitingOrMadeOnceTheDialogsAreAbandonedAreAnsweredAsCancelled) {
    QtDialogs dialogs(nullptr);
    std::atomic<bool> returned{false};
    MessageAnswer answer = MessageAnswer::Ok;
    std::thread worker([&] {
        answer = dialogs.messageBox("Go on?", "Question", MessageButtons::OkCancel);
        returned = true;
    });
    // The GUI thread serves nothing meanwhile: the call waits.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(returned);
    dialogs.abandon();
    worker.join();
    EXPECT_EQ(answer, MessageAnswer::Cancel);

    std::optional<std::string> chosen = "unchanged";
    std::thread later([&] {
        chosen = dialogs.openFile({"Open a File", "Orbyx Files (*.ORX)", "*.ORX", "orx"});
    });
    later.join();
    EXPECT_EQ(chosen, std::nullopt);

    bool boxShown = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout,
                     [&] { boxShown = boxShown || QApplication::activeModalWidget() != nullptr; });
    watcher.start(5);
    QTest::qWait(100);
    EXPECT_FALSE(boxShown);
}

}  // namespace
}  // namespace orbyx
