#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/control_commands.h"
#include "builder/builder_commands.h"
#include "controls/view_commands.h"
#include "gui/control_window_fixture.h"
#include "model/system_snapshot.h"
#include "view3d/render_window.h"

namespace orbyx {
namespace {

class SystemHistoryTest : public ControlWindowTest {
protected:
    // A left click `offset` pixels right of the top-down view's centre.
    static void clickTopDown(ControlWindow& window, int offset = 0) {
        InteractWindow* interact = window.views().interactWindow();
        QTest::mouseClick(interact->glView(), Qt::LeftButton, {},
                          interact->glView()->rect().center() + QPoint(offset, 0));
    }
    static void command(ControlWindow& window, int id) {
        window.views().interactWindow()->executeCommand(id);
    }
    // Ctrl+Z or Ctrl+Shift+Z, as the user types it with `target` the active window.
    static void undoKey(QWidget* target) { pressKey(target, Qt::Key_Z, Qt::ControlModifier); }
    static void redoKey(QWidget* target) {
        pressKey(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    }
};

// The bar of the issue: a body placed by a click goes with Ctrl+Z and comes back with
// Ctrl+Shift+Z, typed to the control window; the same keys work from a view.
TEST_F(SystemHistoryTest, APlacedBodyGoesWithCtrlZAndComesBackWithCtrlShiftZ) {
    ControlWindow& window = startRun();
    placeBody(window);
    const SystemSnapshot placed = takeSnapshot(bodyList, settings.starsLight);
    EXPECT_TRUE(window.hasUnsavedChanges());

    undoKey(&window);
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_FALSE(window.hasUnsavedChanges()) << "back at the state of New";
    redoKey(&window);
    ASSERT_EQ(bodyList.bodyCount, 1);
    EXPECT_TRUE(sameBodies(placed, bodyList)) << "the same body, handle and bits";
    EXPECT_TRUE(window.hasUnsavedChanges());

    InteractWindow* interact = window.views().interactWindow();
    undoKey(interact);
    EXPECT_EQ(bodyList.bodyCount, 0);
    redoKey(window.views().renderWindow());
    EXPECT_EQ(bodyList.bodyCount, 1);
}

// A ring is one step, and so are a binary and an ellipse with its speed; a sequence the
// undo cuts short is abandoned, never continued about a body that is gone.
TEST_F(SystemHistoryTest, EachPlacementIsOneStepAWholeRingIncluded) {
    ControlWindow& window = startRun();
    placeBody(window);  // the centre
    command(window, cmdRing);
    clickTopDown(window);
    clickTopDown(window, 40);
    clickTopDown(window, 80);
    ASSERT_EQ(bodyList.bodyCount, 1 + settings.ringCount);

    command(window, cmdBinary);
    clickTopDown(window, -120);
    clickTopDown(window, -160);
    ASSERT_EQ(bodyList.bodyCount, 3 + settings.ringCount);

    command(window, cmdEllipse);
    clickTopDown(window);
    clickTopDown(window, 120);
    clickTopDown(window, 200);
    ASSERT_EQ(bodyList.bodyCount, 4 + settings.ringCount);
    EXPECT_NE(bodyList.head.get()->vy, 0.0) << "the ellipse's body has its speed";

    const std::vector<int> countsBack = {3 + settings.ringCount, 1 + settings.ringCount, 1, 0};
    for (const int count : countsBack) {
        window.executeCommand(cmdEditUndo);
        EXPECT_EQ(bodyList.bodyCount, count);
    }
    for (int i = 0; i < 4; ++i) {
        window.executeCommand(cmdEditRedo);
    }
    EXPECT_EQ(bodyList.bodyCount, 4 + settings.ringCount);
    EXPECT_NE(bodyList.head.get()->vy, 0.0);

    // Half a binary, then Undo: the member goes and the builder is back in Unassisted.
    command(window, cmdBinary);
    clickTopDown(window, 150);
    window.executeCommand(cmdEditUndo);
    EXPECT_EQ(bodyList.bodyCount, 4 + settings.ringCount);
    EXPECT_EQ(window.views().interactWindow()->placementState().mode, cmdUnassisted);
    EXPECT_EQ(window.views().interactWindow()->placementState().step, 0);
}

// After New, Save asks for a name and writes nothing over the file open before.
TEST_F(SystemHistoryTest, AfterNewCtrlSAsksForANameAndLeavesTheOldFileAlone) {
    const fs::path scenario = copyFixture(folder_.path() / "scene.orx");
    const std::string before = testing::readText(scenario);
    ControlWindow& window = start(scenario.string());
    window.executeCommand(cmdFileNew);
    placeBody(window);
    const std::size_t requests = scripted_.dialogs.fileRequests().size();
    pressKey(&window, Qt::Key_S, Qt::ControlModifier);  // cancelled
    ASSERT_EQ(scripted_.dialogs.fileRequests().size(), requests + 1);
    EXPECT_EQ(scripted_.dialogs.fileRequests().back().title, "Save File As");
    EXPECT_EQ(testing::readText(scenario), before);
    EXPECT_TRUE(window.hasUnsavedChanges());

    const fs::path chosen = folder_.path() / "new.orx";
    scripted_.dialogs.queueFileChoice(chosen.string());
    pressKey(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_EQ(testing::readText(scenario), before);
    EXPECT_FALSE(window.hasUnsavedChanges());
}

// "Unsaved" is a place in the history: undoing back to the saved state is saved again.
TEST_F(SystemHistoryTest, UnsavedMeansAwayFromTheSavedState) {
    const fs::path scenario = copyFixture(folder_.path() / "scene.orx");
    ControlWindow& window = start(scenario.string());
    placeBody(window);
    window.executeCommand(cmdFileSave);
    EXPECT_FALSE(window.hasUnsavedChanges());
    window.executeCommand(cmdEditUndo);
    EXPECT_TRUE(window.hasUnsavedChanges());
    EXPECT_TRUE(window.windowTitle().endsWith("*"));
    window.executeCommand(cmdEditRedo);
    EXPECT_FALSE(window.hasUnsavedChanges());
    EXPECT_FALSE(window.windowTitle().endsWith("*"));
}

// New and Open forget the history; a run that has started is not changed by Undo.
TEST_F(SystemHistoryTest, NewForgetsTheHistoryAndARunningSystemIsNotUndone) {
    ControlWindow& window = startRun();
    placeBody(window);
    scripted_.dialogs.queueAnswer(MessageAnswer::Discard);
    window.executeCommand(cmdFileNew);
    EXPECT_FALSE(window.canUndo());
    window.executeCommand(cmdEditUndo);
    EXPECT_EQ(bodyList.bodyCount, 0);

    placeBody(window);
    placeBody(window);
    window.views().renderWindow()->executeCommand(cmdRun);
    window.views().renderWindow()->executeCommand(cmdStop);
    EXPECT_FALSE(window.canUndo());
    window.executeCommand(cmdEditUndo);
    EXPECT_EQ(bodyList.bodyCount, 2);
}

// The change of star lighting keeps the placed bodies: the run opens again with the new
// lighting, and Undo puts the old lighting back.
TEST_F(SystemHistoryTest, AStarLightingChangeKeepsTheBodiesAndIsOneStep) {
    ControlWindow& window = startRun();
    placeBody(window);
    placeBody(window);
    const SystemSnapshot placed = takeSnapshot(bodyList, settings.starsLight);
    window.views().renderWindow()->executeCommand(cmdRun);
    window.views().renderWindow()->executeCommand(cmdStop);

    RenderingPage* page = window.renderingPage();
    page->checkBox(controlStarsLight)->setChecked(false);
    scripted_.dialogs.queueAnswer(MessageAnswer::Ok);
    QTest::mouseClick(page->button(controlApply), Qt::LeftButton);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "This change will kill a running simulation");
    EXPECT_EQ(settings.starsLight, 0);
    ASSERT_TRUE(window.views().exist());
    EXPECT_EQ(window.views().run()->channel().runStarted, 0);
    EXPECT_TRUE(sameBodies(placed, bodyList));

    window.executeCommand(cmdEditUndo);
    EXPECT_EQ(settings.starsLight, 1);
    EXPECT_TRUE(page->checkBox(controlStarsLight)->isChecked());
    EXPECT_TRUE(sameBodies(placed, bodyList));
    window.executeCommand(cmdEditUndo);
    EXPECT_EQ(bodyList.bodyCount, 1);
}

// Once the run has started, the top-down view offers no placement and says what a click does
// in the frame chosen now, also when the frame is changed in the 3D view while stopped.
TEST_F(SystemHistoryTest, AStoppedRunSaysWhatAClickDoesInTheCurrentFrame) {
    ControlWindow& window = startRun();
    placeBody(window);
    RenderWindow* view = window.views().renderWindow();
    InteractWindow* interact = window.views().interactWindow();
    view->executeCommand(cmdRun);
    view->executeCommand(cmdStop);
    EXPECT_FALSE(interact->toolbarAction(cmdUnassisted)->isEnabled());
    EXPECT_FALSE(interact->toolbarAction(cmdGlowing)->isEnabled());
    EXPECT_EQ(interact->statusText(),
              "Simulation stopped - a left click moves the origin of the Fixed frame there");
    view->executeCommand(cmdFrameMoving);
    EXPECT_EQ(interact->statusText(),
              "Simulation stopped - a left click picks the body the Moving frame follows");
    const int before = bodyList.bodyCount;
    clickTopDown(window, 30);
    EXPECT_EQ(bodyList.bodyCount, before);
}

}  // namespace
}  // namespace orbyx
