/*
 * Raises a fatal error from a worker thread while the GUI thread serves events, with a timer that
 * reads and dismisses the box and notes whether the worker was still blocked.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/fatal_error_box.h"
#include "support/polling.h"

namespace orbyx {
namespace {

// A worker's fatal error is shown on the GUI thread, and the worker waits for the box.
TEST(FatalErrorBox, AWorkersErrorIsShownByTheGuiThread) {
    std::atomic<bool> returned{false};
    QString shown;
    bool workerWaitedForTheBox = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            workerWaitedForTheBox = !returned;
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(10);

    std::thread worker([&] {
        showFatalErrorBox("Allocation error");
        returned = true;
    });
    // Waiting here keeps the GUI thread's events running, which the timer and the box need;
    // joining at once would leave both threads waiting for each other.
    EXPECT_TRUE(QTest::qWaitFor([&] { return returned.load(); }, testing::waitMs));
    worker.join();
    EXPECT_EQ(shown, "Allocation error");
    EXPECT_TRUE(workerWaitedForTheBox);
}

}  // namespace
}  // namespace orbyx
