#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "controls/view_commands.h"
#include "gui/control_window_fixture.h"
#include "gui/view_waits.h"
#include "model/system_snapshot.h"
#include "view3d/render_window.h"

namespace orbyx {
namespace {

using ResetAndStepTest = ControlWindowTest;

// The positions the run published last, bit for bit.
std::vector<double> publishedPositions(const orbyx::Run& run) {
    std::vector<double> positions;
    const auto arrays = run.channel().arrays.take();
    if (arrays) {
        for (int i = 0; i < arrays->n; ++i) {
            positions.push_back(loadRelaxed(arrays->bodyX[i]));
            positions.push_back(loadRelaxed(arrays->bodyY[i]));
        }
    }
    return positions;
}

// Waits until a Step has ended: the run stopped again with `frames` frames handed over.
bool steppedTo(const orbyx::Run& run, std::int64_t frames) {
    return QTest::qWaitFor(
        [&] { return run.state() == RunState::Stopped && run.channel().framesPublished == frames; },
        testing::waitMs);
}

TEST_F(ResetAndStepTest, StepAdvancesAStoppedRunByExactlyOneFrame) {
    ControlWindow& window = start(copyFixture(folder_.path() / "scene.orx").string());
    RenderWindow* view = window.views().renderWindow();
    InteractWindow* interact = window.views().interactWindow();
    const orbyx::Run& run = *window.views().run();

    clickToolbarButton(*view, cmdStep);
    ASSERT_TRUE(steppedTo(run, 2)) << "from the start: frame 0 and the one after it";
    EXPECT_TRUE(view->isButtonChecked(cmdStop));
    EXPECT_TRUE(interact->isButtonChecked(cmdStop));
    QTest::qWait(100);
    EXPECT_EQ(run.channel().framesPublished, 2) << "and no further";

    clickToolbarButton(*interact, cmdStep);
    ASSERT_TRUE(steppedTo(run, 3));
    pressKey(interact, Qt::Key_Period);
    ASSERT_TRUE(steppedTo(run, 4));
    pressKey(view, Qt::Key_Period);
    ASSERT_TRUE(steppedTo(run, 5));

    // Run goes on without a limit, and Step while running does nothing.
    clickToolbarButton(*view, cmdRun);
    clickToolbarButton(*view, cmdStep);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return run.channel().framesPublished > 8; }, testing::waitMs));
    EXPECT_EQ(run.state(), RunState::Running);
}

// Reset to Start gives the run back its bodies as loaded: the frames after it are those of
// the first run, bit for bit, without reading the file again.
TEST_F(ResetAndStepTest, ResetToStartGivesTheSameFramesBitForBit) {
    const fs::path scenario = copyFixture(folder_.path() / "scene.orx");
    ControlWindow& window = start(scenario.string());
    const SystemSnapshot loaded = takeSnapshot(bodyList, settings.starsLight);
    clickToolbarButton(*window.views().renderWindow(), cmdStep);
    ASSERT_TRUE(steppedTo(*window.views().run(), 2));
    const std::vector<double> frameOne = publishedPositions(*window.views().run());
    ASSERT_FALSE(frameOne.empty());

    clickToolbarButton(*window.views().renderWindow(), cmdRun);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.views().run()->channel().framesPublished > 5; },
                                testing::waitMs));
    fs::remove(scenario);  // Reset does not read the file
    pressKey(window.views().interactWindow(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(window.views().exist());
    const orbyx::Run& fresh = *window.views().run();
    EXPECT_EQ(fresh.channel().runStarted, 0);
    EXPECT_EQ(fresh.channel().framesPublished, 0);
    EXPECT_TRUE(sameBodies(loaded, bodyList));
    EXPECT_FALSE(window.hasUnsavedChanges());

    clickToolbarButton(*window.views().renderWindow(), cmdStep);
    ASSERT_TRUE(steppedTo(fresh, 2));
    EXPECT_EQ(publishedPositions(fresh), frameOne);
}

}  // namespace
}  // namespace orbyx
