#include <QSignalSpy>

#include "control_window_fixture.h"
#include "controls/view_commands.h"
#include "model/body_list.h"
#include "render_window_fixture.h"
#include "topdown/interact_window.h"
#include "view3d/render_window.h"
#include "view_waits.h"

namespace orbyx {
namespace {

using Road = ControlWindowTest;

// A scenario from file to screen and back: loaded from the command line, run from the view's
// toolbar, animated, stopped, run again, closed (the bodies are gone and the file is as it
// was), then a new run and Exit.
TEST_F(Road, AScenarioIsLoadedRunDrawnAndClosedLeavingItsFileUnchanged) {
    const fs::path path = copyFixture(folder_.path() / "road.orx");
    const std::string before = testing::readText(path);
    ControlWindow& window = start(path.string());
    ASSERT_TRUE(window.views().exist());
    ASSERT_EQ(bodyList.bodyCount, 2);
    RenderWindow& view = *window.views().renderWindow();
    ASSERT_TRUE(glReady(view));
    EXPECT_EQ(brightPixels(view.glView()->readFrame()), 0);

    clickToolbarButton(view, cmdRun);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.drawRequestsHandled() >= 2; }, testing::waitMs));
    EXPECT_TRUE(window.views().run()->channel().simulationRunning());
    const QImage early = view.glView()->readFrame();
    EXPECT_GT(brightPixels(early), 0);
    ASSERT_TRUE(drawsAdvance(view, 20));
    EXPECT_TRUE(view.glView()->readFrame() != early) << "the bodies did not move";

    // The run shows the Run press in the top-down view too, whose coordinate thread draws.
    InteractWindow& topDown = *window.views().interactWindow();
    EXPECT_TRUE(topDown.isButtonChecked(cmdRun));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return topDown.drawRequestsHandled() >= 2; }, testing::waitMs));
    EXPECT_GT(brightPixels(topDown.glView()->readFrame()), 0);

    clickToolbarButton(view, cmdStop);
    EXPECT_TRUE(topDown.isButtonChecked(cmdStop));
    // The run is held once either worker waits at its pause point (the other then waits in
    // the frame handshake).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return view.renderThread()->heldAtPausePoint() ||
                   window.views().run()->simulationThread().heldAtPausePoint();
        },
        testing::waitMs));
    clickToolbarButton(view, cmdRun);
    ASSERT_TRUE(drawsAdvance(view, 5));

    window.executeCommand(cmdFileClose);
    EXPECT_FALSE(window.views().exist());
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(window.views().run(), nullptr) << "no run, so nothing simulating";
    EXPECT_EQ(testing::readText(path), before);
    EXPECT_TRUE(messages().empty());

    window.executeCommand(cmdFileNew);
    EXPECT_TRUE(window.views().exist());
    QSignalSpy finished(&window, &ControlWindow::finished);
    window.executeCommand(cmdFileExit);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(window.views().exist());
}

}  // namespace
}  // namespace orbyx
