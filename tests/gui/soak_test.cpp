#include <QThread>

#include <iterator>
#include <memory>
#include <random>

#include "app/about_box.h"
#include "control_window_fixture.h"
#include "model/body_arrays.h"
#include "model/body_list.h"
#include "topdown/interact_window.h"
#include "view3d/render_window.h"
#include "view_waits.h"

namespace orbyx {
namespace {

// A star with a planet in circular orbit about it and a third body at rest, placed by left
// clicks in the top-down view of a fresh run.
void placeSystem(InteractWindow& interact) {
    GlView* view = interact.glView();
    const QPoint centre = view->rect().center();
    const auto clickAt = [&](QPoint pixel) { QTest::mouseClick(view, Qt::LeftButton, {}, pixel); };
    clickAt(centre);
    clickToolbarButton(interact, cmdCircle);
    clickAt(centre);
    clickAt(centre + QPoint(view->width() / 4, 0));
    clickAt(centre + QPoint(-view->width() / 4, view->height() / 4));
}

using Soak = ControlWindowTest;

constexpr int cycles = 200;

// Frames drawn after the first Run and after the Run that follows Stop.
constexpr int framesFirstRun = 1;
constexpr int framesAfterStop = 1;

int threadCount() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/task"), {}));
}

// Many runs in one process: each cycle opens a fresh run, places bodies, runs a few frames,
// stops, runs again and closes. Every close leaves no bodies, no run arrays and no worker
// threads behind; LeakSanitizer checks the rest of the memory when the process ends.
TEST_F(Soak, RepeatedRunsLeaveNothingBehind) {
    ControlWindow& window = start();
    int threadsHalfWay = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        SCOPED_TRACE(::testing::Message() << "cycle " << cycle);
        window.executeCommand(cmdFileNew);
        ASSERT_TRUE(window.views().exist());
        RenderWindow& view = *window.views().renderWindow();
        InteractWindow& interact = *window.views().interactWindow();
        ASSERT_TRUE(glReady(view) && glReady(interact));
        placeSystem(interact);
        ASSERT_EQ(bodyList.bodyCount, 3);

        view.executeCommand(cmdRun);
        ASSERT_TRUE(drawsAdvance(view, framesFirstRun));
        ASSERT_TRUE(window.views().run()->channel().simulationRunning());
        const std::weak_ptr<BodyArrays> arrays = window.views().run()->channel().arrays.take();
        ASSERT_FALSE(arrays.expired());
        view.executeCommand(cmdStop);
        QCoreApplication::processEvents();
        view.executeCommand(cmdRun);
        ASSERT_TRUE(drawsAdvance(view, framesAfterStop));

        // The bodies placed are not saved: Close asks, and they are discarded.
        scripted_.dialogs.queueAnswer(MessageAnswer::Discard);
        window.executeCommand(cmdFileClose);
        ASSERT_FALSE(window.views().exist());
        EXPECT_EQ(bodyList.bodyCount, 0);
        EXPECT_EQ(bodyList.head.get(), nullptr);
        EXPECT_EQ(window.views().run(), nullptr) << "no run, so nothing simulating";
        EXPECT_TRUE(arrays.expired());
        if (cycle == cycles / 2) {
            threadsHalfWay = threadCount();
        }
    }
    // No worker thread outlives its run; Qt's own pool may still start up to its size.
    EXPECT_LE(threadCount(), threadsHalfWay + QThread::idealThreadCount());
    // Nothing but the question before each Close.
    EXPECT_EQ(messages().size(), std::size_t{cycles});
    for (const ScriptedDialogs::Message& message : messages()) {
        EXPECT_EQ(message.text, unsavedChangesQuestion);
    }
}

constexpr int randomPresses = 400;
// The longest wait between two presses, in milliseconds; a wait of 0 presses again at once.
constexpr unsigned longestPause = 3;

// Run and Stop pressed in random order on the toolbars of both views, some presses at once
// after each other and some with the run drawing in between, then Help > About, its OK and
// File > Close during the run. Both views show every press; the run still answers the last
// one; nothing hangs and no message appears. A fixed seed makes a failure replay.
TEST_F(Soak, RandomRunAndStopPressesAcrossBothViewsThenAboutAndClose) {
    ControlWindow& window = startRun();
    RenderWindow& view = *window.views().renderWindow();
    InteractWindow& interact = *window.views().interactWindow();
    ASSERT_TRUE(glReady(view) && glReady(interact));
    placeSystem(interact);
    ASSERT_EQ(bodyList.bodyCount, 3);

    std::mt19937 random(20240611);
    ViewWindow* const views[] = {&view, &interact};
    for (int press = 0; press < randomPresses; ++press) {
        SCOPED_TRACE(::testing::Message() << "press " << press);
        const int command = random() % 2 == 0 ? cmdRun : cmdStop;
        clickToolbarButton(*views[random() % 2], command);
        ASSERT_TRUE(view.isButtonChecked(command));
        ASSERT_TRUE(interact.isButtonChecked(command));
        const unsigned pause = random() % (longestPause + 1);
        if (pause > 0) {
            QTest::qWait(static_cast<int>(pause));
        }
    }
    clickToolbarButton(view, cmdRun);
    ASSERT_TRUE(drawsAdvance(view, 2));
    ASSERT_TRUE(drawsAdvance(interact, 2));

    bool closedOnOk = false;
    withModalBox([&] { window.menuAction(cmdHelpAbout)->trigger(); },
                 [&](QWidget* modal) {
                     auto* box = qobject_cast<AboutBox*>(modal);
                     ASSERT_NE(box, nullptr);
                     QTest::mouseClick(box->okButton(), Qt::LeftButton);
                     closedOnOk = !box->isVisible();
                 });
    EXPECT_TRUE(closedOnOk);
    ASSERT_TRUE(drawsAdvance(view, 2)) << "the run goes on after the About box";

    // The system placed by hand is unsaved: Close asks first, and Discard lets it go.
    scripted_.dialogs.queueAnswer(MessageAnswer::Discard);
    window.menuAction(cmdFileClose)->trigger();
    EXPECT_FALSE(window.views().exist());
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(window.views().run(), nullptr);
    ASSERT_EQ(messages().size(), 1u) << "only the save question";
    EXPECT_EQ(messages()[0].text, "Save changes to the system?");
}

}  // namespace
}  // namespace orbyx
