/*
 * Checks how a client-area pixel becomes a point of the plane, what the toolbar table holds, and
 * how the window's state answers commands, clicks, wheel turns, drags and resizing. The fixture
 * joins an InteractWindowState to a run and to a recorder of effects; a test gives one input and
 * then compares the log of effects, the state's fields or the shared settings and body list.
 * Commands go straight to the state, while a press in the other view goes to the run, which passes
 * the change on. The run's own thread does nothing here, so tests that need live bodies must call
 * startRun after adding them. Where a test compares one step, it clears the log just before that
 * step.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "builder/builder_commands.h"
#include "controls/interact_commands.h"
#include "controls/interact_toolbar.h"
#include "controls/interact_window_state.h"
#include "frames/click_mapping.h"
#include "model/body_arrays.h"
#include "model/settings.h"
#include "support/model_fixture.h"
#include "support/polling.h"
#include "support/recording_effects.h"

namespace orbyx {
namespace {

using namespace orbyx::testing;

// The plane's height of 2 * 632390 spread over 300 pixels gives 4215.9333 units a pixel. Pixel
// (201, 151) lies one right of and one below the centre (200, 150), so x is +4215.9333 and y is
// -4215.9333: pixel rows count downwards, y upwards. The right edge is 200 pixels out at the same
// scale, hence 843186.67.
TEST(ClickMappingTest, PixelsOfA400By300ClientAreaMapToThePlane) {
    const struct {
        double px, py;
        double x, y;
    } cases[] = {
        {200, 150, 0.0, 0.0},
        {200, 0, 0.0, 632390.0},
        {400, 150, 843186.66666666663, 0.0},
        {0, 300, -843186.66666666663, -632390.0},
        {201, 151, 4215.9333333333, -4215.9333333333},
    };
    for (const auto& c : cases) {
        const auto point = mapClickToPlane(c.px, c.py, 400, 300);
        ASSERT_TRUE(point.has_value());
        EXPECT_NEAR(point->x, c.x, 1e-6) << c.px << ", " << c.py;
        EXPECT_NEAR(point->y, c.y, 1e-6) << c.px << ", " << c.py;
    }
}

// The scale comes from the height alone, so widths of 100, 300 and 1000 must all give a step of 2
// * viewHalfHeight / 300. The y difference is taken the other way round because y falls as the
// pixel row grows.
TEST(ClickMappingTest, OnePixelIsTheSameDistanceBothWaysWhateverTheAspect) {
    for (const int width : {100, 300, 1000}) {
        const auto a = mapClickToPlane(10, 10, width, 300);
        const auto b = mapClickToPlane(11, 11, width, 300);
        EXPECT_NEAR(b->x - a->x, 2 * viewHalfHeight / 300, 1e-6) << width;
        EXPECT_NEAR(a->y - b->y, 2 * viewHalfHeight / 300, 1e-6) << width;
    }
}

// Each zero side is tried alone and then both together. The result is an empty optional, so a
// caller has to test it before reading a coordinate.
TEST(ClickMappingTest, AnEmptyClientAreaHasNoPoint) {
    EXPECT_FALSE(mapClickToPlane(0, 0, 400, 0).has_value());
    EXPECT_FALSE(mapClickToPlane(0, 0, 0, 300).has_value());
    EXPECT_FALSE(mapClickToPlane(0, 0, 0, 0).has_value());
}

TEST(InteractToolbarTest, TableHoldsEveryImageOnceAndTheStartChecks) {
    std::vector<int> images;
    std::vector<int> checkedAtStart;
    for (const auto& entry : interactToolbar()) {
        // Separators carry command 0 and have no button, so their image number must stay out of
        // the list.
        if (entry.command == 0) {
            continue;
        }
        images.push_back(entry.image);
        if (entry.checked) {
            checkedAtStart.push_back(entry.command);
        }
        EXPECT_STREQ(interactTooltip(entry.command), entry.tooltip);
    }
    // Comparing the sorted images with 0, 1, 2 and so on finds a missing, a repeated and an
    // out-of-range image in one go, whatever order the table uses.
    std::sort(images.begin(), images.end());
    std::vector<int> expected(interactToolbarImageCount());
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(images, expected);
    // Compared in table order, with one checked button for each of the five groups: run, mode,
    // size, colour and type.
    EXPECT_EQ(checkedAtStart,
              (std::vector<int>{cmdStop, cmdUnassisted, cmdMedium, cmdRed, cmdGlowing}));
    EXPECT_STREQ(interactTooltip(cmdEllipse), "Ellipse");
    // An id that has no button gives a null tooltip, not an empty string.
    EXPECT_EQ(interactTooltip(40004), nullptr);
}

TEST(InteractToolbarTest, StopRunStepSelectThenModesSizesColoursTypesAndTrailsAfterSeparators) {
    const struct {
        int command;  // 0 for a separator
        int image;
        const char* tooltip;
    } expected[] = {
        {cmdStop, 0, "Stop"},
        {cmdRun, 1, "Run"},
        {cmdStep, 23, "Step one frame"},
        {cmdSelect, 24, "Select"},
        {0, 0, nullptr},
        {cmdUnassisted, 2, "Unassisted"},
        {cmdCircle, 3, "Circle"},
        {cmdCircles, 4, "Circles"},
        {cmdBinary, 5, "Binary"},
        {cmdRing, 6, "Ring"},
        {cmdEllipse, 21, "Ellipse"},
        {0, 0, nullptr},
        {cmdLargest, 7, "Largest"},
        {cmdLarge, 8, "Large"},
        {cmdMedium, 9, "Medium"},
        {cmdSmall, 10, "Small"},
        {cmdSmallest, 11, "Smallest"},
        {0, 0, nullptr},
        {cmdRed, 12, "Red"},
        {cmdGreen, 13, "Green"},
        {cmdBlue, 14, "Blue"},
        {cmdMagenta, 15, "Magenta"},
        {cmdYellow, 16, "Yellow"},
        {cmdCyan, 17, "Cyan"},
        {cmdWhite, 18, "White"},
        {0, 0, nullptr},
        {cmdReflective, 19, "Reflective"},
        {cmdGlowing, 20, "Glowing"},
        {0, 0, nullptr},
        {cmdShowTrails, 22, "Show trails"},
    };
    // The default branch is the group style, so a new button that stands alone needs its own case
    // here.
    const auto style = [](int command) {
        switch (command) {
            case cmdStep:
                return ToolbarStyle::Push;
            case cmdShowTrails:
            case cmdSelect:
                return ToolbarStyle::Check;
            default:
                return ToolbarStyle::CheckGroup;
        }
    };
    const auto toolbar = interactToolbar();
    // This must stop the test on a mismatch, because the loop below indexes expected by the
    // toolbar's positions and a longer toolbar would read past its end.
    ASSERT_EQ(toolbar.size(), std::size(expected));
    for (std::size_t i = 0; i < toolbar.size(); ++i) {
        const ToolbarEntry& entry = toolbar[i];
        // Only the style of a separator is checked; the zero image and null tooltip in its row are
        // placeholders.
        if (expected[i].command == 0) {
            EXPECT_EQ(entry.style, ToolbarStyle::Separator) << i;
            continue;
        }
        // Step, Select and the trails toggle stand alone; every other button is in a group.
        EXPECT_EQ(entry.style, style(expected[i].command)) << i;
        EXPECT_EQ(entry.command, expected[i].command) << i;
        EXPECT_EQ(entry.image, expected[i].image) << i;
        EXPECT_STREQ(entry.tooltip, expected[i].tooltip) << i;
    }
}

// The InteractWindow's state with recorded effects. Draw requests are never answered: the
// CoordinateThread, once resumed, waits in its first one until the state is destroyed.
class InteractWindowStateTest : public ModelTest {
protected:
    // The order of these members matters: state works on effects and run, and members are
    // destroyed in reverse order, so both outlive it.
    RecordingEffects effects;
    // A run whose SimulationThread does nothing: the tests stand in for it where needed.
    orbyx::Run run{bodyList, [](WorkerThread&, RunChannel&) {}};
    // The first lambda drops the task it is handed, which is what leaves a draw request
    // unanswered.
    InteractWindowState state{effects, run, [](SyncCallGate::Task) {}, [] {}};

    InteractWindowStateTest() {
        // Lets the recorder pass a command id back into the state, as a window would. It is set in
        // the constructor's body because it uses state, which is complete by then.
        effects.onExecute = [this](int id) { executeInteractCommand(state, id); };
    }

    // A toolbar press: the toolbar checks the button of its group before the command.
    void press(int id) {
        // Only the Stop and Run group is mirrored in the recorder. The button is marked before the
        // command runs, so a refused Run finds Run already checked and the state has to check Stop
        // again.
        if (id == cmdStop || id == cmdRun) {
            effects.checkedRunButton = id;
        }
        executeInteractCommand(state, id);
    }
    // Run or Stop pressed in the other view: it goes to the run.
    void fromOtherView(int id) {
        // The state is not called here. Effects that appear after this call therefore show that
        // the run itself informs the state.
        if (id == cmdRun) {
            run.start();
        } else {
            run.stop();
        }
    }

    // An accepted Run, up to the arrays being complete, as the SimulationThread leaves it.
    std::shared_ptr<BodyArrays> startRun() {
        // The running flag is set last, when the arrays are already in the channel, so whoever
        // sees the simulation running also finds its arrays. Bodies must be added before this
        // call, since the arrays are built from the list as it is now. The returned pointer shares
        // the arrays with the channel, which lets a test move bodies during the run.
        run.channel().runStarted = 1;
        auto arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
        run.channel().arrays.put(arrays);
        run.channel().setSimulationRunning(true);
        return arrays;
    }

    // Applies the given effect to each mode, size and colour button, in toolbar order, because the
    // expected logs are compared element by element. Reflective and Glowing are left out: their
    // effects are listed separately, and on Stop they depend on the number of stars as well.
    static std::vector<Effect> builderButtons(Effect (*effect)(int)) {
        std::vector<Effect> found;
        for (const auto& entry : interactToolbar()) {
            if (entry.command != 0 && entry.command != cmdStop && entry.command != cmdRun &&
                entry.command != cmdReflective && entry.command != cmdGlowing &&
                entry.command != cmdShowTrails && entry.command != cmdStep &&
                entry.command != cmdSelect) {
                found.push_back(effect(entry.command));
            }
        }
        return found;
    }

    static std::vector<Effect> concat(std::vector<Effect> a, const std::vector<Effect>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

// With no bodies the run is refused. A press here has already moved the check to Run, so Stop is
// checked again; a refusal in the other view changed no button here, so nothing at all is logged.
TEST_F(InteractWindowStateTest, RunWithAnEmptyBodyListOnlyChecksStopAgain) {
    press(cmdRun);
    EXPECT_EQ(effects.log, std::vector<Effect>{checked(cmdStop)});
    EXPECT_TRUE(state.coordinates.suspended());
    EXPECT_EQ(state.view.coordinatesSuspended, 1);

    effects.log.clear();
    fromOtherView(cmdRun);
    EXPECT_TRUE(effects.log.empty());
}

TEST_F(InteractWindowStateTest, RunPressedHereStartsTheRunDisablesTheBuilderAndResumesTheThread) {
    addBody(0, 0, 100);
    press(cmdRun);
    EXPECT_EQ(run.channel().runStarted, 1);
    EXPECT_EQ(run.state(), RunState::Running);
    // The whole log is compared, so the order counts too: the check first, then the builder's
    // buttons in toolbar order, then the two type buttons, and the status text last.
    const auto expected =
        concat(concat({checked(cmdRun)}, builderButtons(disabled)),
               {disabled(cmdReflective), disabled(cmdGlowing),
                status("Simulation running - minimize this Window to suspend this thread")});
    EXPECT_EQ(effects.log, expected);
    EXPECT_EQ(state.view.coordinatesSuspended, 0);
    EXPECT_FALSE(state.coordinates.suspended());
}

TEST_F(InteractWindowStateTest, RunAndStopFromTheOtherViewShowTheirButton) {
    addBody(0, 0, 100);
    // The second round shows that a stopped run can be started again and that the state still
    // follows the run after a full cycle.
    for (int round = 0; round < 2; ++round) {
        effects.log.clear();
        fromOtherView(cmdRun);
        EXPECT_TRUE(effects.contains(checked(cmdRun)));
        EXPECT_TRUE(effects.runButtonChecked());
        EXPECT_FALSE(state.coordinates.suspended());

        effects.log.clear();
        fromOtherView(cmdStop);
        EXPECT_TRUE(effects.contains(checked(cmdStop)));
        EXPECT_FALSE(effects.runButtonChecked());
        EXPECT_TRUE(state.coordinates.suspended());
    }
}

TEST_F(InteractWindowStateTest, PressingACheckedButtonAgainIsStillShownOnce) {
    addBody(0, 0, 100);
    press(cmdRun);
    effects.log.clear();
    press(cmdRun);
    // Other effects may be logged as well, so only the checks are counted. Exactly one means the
    // repeated press neither loses the check nor reports it twice.
    EXPECT_EQ(std::count(effects.log.begin(), effects.log.end(), checked(cmdRun)), 1);
    EXPECT_FALSE(state.coordinates.suspended());

    press(cmdStop);
    effects.log.clear();
    press(cmdStop);
    EXPECT_EQ(std::count(effects.log.begin(), effects.log.end(), checked(cmdStop)), 1);
    EXPECT_TRUE(state.coordinates.suspended());
    EXPECT_EQ(state.view.coordinatesSuspended, 1);
}

// Once the run has started no click places a body again: the builder's buttons stay
// disabled, and the status says what a click does in the current frame.
TEST_F(InteractWindowStateTest, StopPressedHereStopsTheRunAndSuspendsButOffersNoPlacement) {
    // The exact log matters here: any enabled effect for a builder button would make the
    // comparison fail.
    addBody(0, 0, 100);
    press(cmdRun);
    effects.log.clear();
    press(cmdStop);
    EXPECT_EQ(run.state(), RunState::Stopped);
    const std::vector<Effect> expected = {
        checked(cmdStop),
        status("Simulation stopped - a left click moves the origin of the Fixed frame there"),
        repainted()};
    EXPECT_EQ(effects.log, expected);
    EXPECT_EQ(state.view.coordinatesSuspended, 1);
    EXPECT_TRUE(state.coordinates.suspended());
}

TEST_F(InteractWindowStateTest, StopEnablesTheTypeButtonsOnlyBelowEightStars) {
    for (const int stars : {0, 7, 8, 9}) {
        // The count is set directly, with no bodies in the list, so the result depends on this
        // number alone: 7 still enables both buttons, 8 no longer does.
        bodyList.starCount = stars;
        effects.log.clear();
        fromOtherView(cmdStop);
        EXPECT_EQ(effects.contains(enabled(cmdReflective)), stars < 8) << stars;
        EXPECT_EQ(effects.contains(enabled(cmdGlowing)), stars < 8) << stars;
    }
}

// No run has been accepted yet, so Stop gives the placement modes back, even those that need a
// centre body while the list is still empty.
TEST_F(InteractWindowStateTest, StopBeforeAnyRunEnablesTheCentreBodyModesWithNoBody) {
    press(cmdStop);
    for (const int id : {cmdCircle, cmdCircles, cmdRing, cmdEllipse}) {
        EXPECT_TRUE(effects.contains(enabled(id))) << id;
    }
}

TEST_F(InteractWindowStateTest, MinimisingSuspendsAndRestoringResumesOnlyDuringARun) {
    const struct {
        bool running;
        WindowSizeKind kind;
        int suspendedBefore;
        int suspendedAfter;
    } cases[] = {
        {true, WindowSizeKind::Minimized, 0, 1},  {true, WindowSizeKind::Restored, 1, 0},
        {true, WindowSizeKind::Maximized, 1, 0},  {true, WindowSizeKind::Other, 1, 1},
        {true, WindowSizeKind::Minimized, 1, 1},  {false, WindowSizeKind::Restored, 1, 1},
        {false, WindowSizeKind::Minimized, 1, 1}, {false, WindowSizeKind::Maximized, 1, 1},
    };
    addBody(0, 0, 100);
    for (const auto& c : cases) {
        // Brings the state to the row's starting point. For a running row with suspendedBefore 1,
        // Stop is followed by Run and then by minimising, because a run that has just started is
        // never suspended. For {true, Restored, 1, 0} the flag goes 1, 0, 1 and the resize under
        // test brings it back to 0.
        fromOtherView(c.suspendedBefore != 0 ? cmdStop : cmdRun);
        if (c.running) {
            fromOtherView(cmdRun);
            if (c.suspendedBefore != 0) {
                interactWindowResized(state, WindowSizeKind::Minimized);
            }
        }
        // Guards the set-up: without it a row could pass although it began in the wrong state.
        ASSERT_EQ(state.view.coordinatesSuspended, c.suspendedBefore);
        interactWindowResized(state, c.kind);
        EXPECT_EQ(state.view.coordinatesSuspended, c.suspendedAfter)
            << c.running << " " << static_cast<int>(c.kind);
        // The flag in the view and the real state of the thread are separate, so both are checked
        // to have moved together.
        EXPECT_EQ(state.coordinates.suspended(), c.suspendedAfter != 0);
    }
}

// Two conditions are tried in turn: first there are no bodies, then there is a body but no run.
// The flag stays 1 in both, and only the accepted run lets it alternate, starting from 0.
TEST_F(InteractWindowStateTest, ToggleThreadFlipsTheThreadOnlyDuringARunWithBodies) {
    executeInteractCommand(state, cmdToggleThread);
    EXPECT_EQ(state.view.coordinatesSuspended, 1);

    addBody(0, 0, 100);
    executeInteractCommand(state, cmdToggleThread);
    EXPECT_EQ(state.view.coordinatesSuspended, 1) << "not while Stop is checked";

    press(cmdRun);
    for (const int expected : {1, 0, 1}) {
        executeInteractCommand(state, cmdToggleThread);
        EXPECT_EQ(state.view.coordinatesSuspended, expected);
        EXPECT_EQ(state.coordinates.suspended(), expected != 0);
    }
}

TEST_F(InteractWindowStateTest, ShowTrailsFlipsTheToggleAndRepaintsAlsoDuringARun) {
    EXPECT_EQ(state.view.trailsShown, 0);
    addBody(0, 0, 100);
    press(cmdRun);
    for (const int expected : {1, 0, 1}) {
        effects.log.clear();
        EXPECT_TRUE(executeInteractCommand(state, cmdShowTrails));
        EXPECT_EQ(state.view.trailsShown, expected);
        // Comparing the whole log shows that the toggle causes one repaint and no change to any
        // button.
        EXPECT_EQ(effects.log, std::vector<Effect>{repainted()});
    }
}

// The thread starts below normal, so the first toggle raises it and clears the low-priority flag;
// the second restores both.
TEST_F(InteractWindowStateTest, TogglePriorityAlternatesBelowAndAboveNormal) {
    EXPECT_EQ(state.coordinates.priority(), ThreadPriority::BelowNormal);
    executeInteractCommand(state, cmdTogglePriority);
    EXPECT_EQ(state.view.coordinatesLowPriority, 0);
    EXPECT_EQ(state.coordinates.priority(), ThreadPriority::AboveNormal);
    executeInteractCommand(state, cmdTogglePriority);
    EXPECT_EQ(state.view.coordinatesLowPriority, 1);
    EXPECT_EQ(state.coordinates.priority(), ThreadPriority::BelowNormal);
}

// The return value tells the caller whether the id was handled. Builder commands are passed on and
// count as handled, while cmdShowToolbar gives false although it is a named command.
TEST_F(InteractWindowStateTest, CommandsReachTheBuilderAndUnknownIdsAreNotHandled) {
    EXPECT_TRUE(executeInteractCommand(state, cmdBlue));
    EXPECT_EQ(state.builder.state.newColourIndex, 4);
    EXPECT_TRUE(executeInteractCommand(state, cmdRing));
    EXPECT_EQ(state.builder.state.mode, cmdRing);
    EXPECT_FALSE(executeInteractCommand(state, 40004));
    EXPECT_FALSE(executeInteractCommand(state, cmdShowToolbar));
    EXPECT_FALSE(executeInteractCommand(state, 40016));
}

TEST_F(InteractWindowStateTest, RenderSettingsSelectMediumAgainOnlyWhileStopped) {
    // Largest is chosen first so that the return to Medium is visible. With maxRadius 2.0 the new
    // radius becomes 1.2 and the mass 100.
    press(cmdLargest);
    settings.maxRadius = 2.0;
    interactRenderSettingsChanged(state);
    EXPECT_DOUBLE_EQ(state.builder.state.newRadius, 1.2);
    EXPECT_EQ(state.builder.state.newMass, 100.0);
    EXPECT_TRUE(effects.contains(checked(cmdMedium)));

    addBody(0, 0, 100);
    press(cmdRun);
    settings.maxRadius = 3.0;
    effects.log.clear();
    interactRenderSettingsChanged(state);
    // Still the radius from maxRadius 2.0: during a run the new 3.0 is not taken up, and no button
    // is touched.
    EXPECT_DOUBLE_EQ(state.builder.state.newRadius, 1.2);
    EXPECT_TRUE(effects.log.empty());
}

TEST_F(InteractWindowStateTest, ClickBeforeTheFirstRunPlacesABodyUnderTheCursor) {
    // Pixel (300, 75) is 100 right of and 75 above the centre of a 400 by 300 area. At 4215.9333
    // units a pixel that gives x 421593.33 and y 316195. After the placement the type switches to
    // Reflective, so the next body would not glow.
    interactLeftClick(state, 300, 75, 400, 300);
    ASSERT_EQ(bodyList.bodyCount, 1);
    EXPECT_NEAR(bodyList.head.get()->x, 421593.333333, 1e-5);
    EXPECT_NEAR(bodyList.head.get()->y, 316195.0, 1e-6);
    EXPECT_TRUE(effects.contains(repainted()));
    EXPECT_TRUE(effects.contains(checked(cmdReflective)));
    EXPECT_EQ(state.builder.state.glowing, 0);
}

TEST_F(InteractWindowStateTest, ClickInAZeroHeightViewIsIgnored) {
    interactLeftClick(state, 10, 0, 400, 0);
    EXPECT_EQ(bodyList.bodyCount, 0);
    // With no point under the cursor the click ends early, so not even the repaint that follows
    // other clicks is logged.
    EXPECT_TRUE(effects.log.empty());
}

TEST_F(InteractWindowStateTest, NoClickPlacesABodyOnceARunWasAccepted) {
    addBody(0, 0, 100);
    settings.frameCommand = cmdFrameFixed;
    // Only the acceptance is recorded, with no arrays yet. The click must then neither place a
    // body nor move the Fixed frame's origin, since there is nothing live to refer to.
    run.channel().runStarted = 1;  // the SimulationThread is still building the arrays
    interactLeftClick(state, 300, 75, 400, 300);
    EXPECT_EQ(bodyList.bodyCount, 1);
    EXPECT_EQ(settings.fixedOriginX, 0.0);
    EXPECT_EQ(state.builder.state.glowing, 0) << "the after-click rules still apply";
    EXPECT_TRUE(effects.contains(repainted()));

    const auto arrays = startRun();
    press(cmdStop);
    // Choosing a placement mode after Stop does not bring placement back: the body count stays at
    // 1.
    press(cmdUnassisted);
    interactLeftClick(state, 100, 100, 400, 300);
    EXPECT_EQ(bodyList.bodyCount, 1);
}

TEST_F(InteractWindowStateTest, ClickDuringARunChoosesTheReferenceOfTheFrame) {
    // All three are placed at the origin, so a search through the placed positions would tie and
    // give index 0. Only the live arrays can give the expected index 1.
    addBody(0, 0, 100);
    addBody(0, 0, 100);
    addBody(0, 0, 100);
    const auto arrays = startRun();
    // Current positions, far from where the bodies were placed.
    const double xs[] = {-400000.0, 421593.3, 421593.3};
    for (int i = 0; i < 3; ++i) {
        arrays->bodyX[i] = xs[i];
        arrays->bodyY[i] = 316195.0;
    }
    const struct {
        int frame;
        int frameBody;
        double originX, originY;
    } cases[] = {
        {cmdFrameFixed, 0, 421593.3333333333, 316195.0},
        {cmdFrameRotating, 1, 0.0, 0.0},  // a tie goes to the lowest index
        {cmdFrameMoving, 1, 0.0, 0.0},
        {cmdFrameOrbit, 1, 0.0, 0.0},
        {cmdFrameCm, 0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        settings.frameCommand = c.frame;
        // Reset for each row, so that a 1 or a moved origin can only come from this click. In the
        // Cm frame the click changes neither, yet it still repaints.
        settings.frameBody = 0;
        settings.fixedOriginX = 0.0;
        settings.fixedOriginY = 0.0;
        effects.log.clear();
        // The click lands at (421593.33, 316195). Bodies 1 and 2 are both about 0.03 away and body
        // 0 is more than 800000 away, so the tie between 1 and 2 decides.
        interactLeftClick(state, 300, 75, 400, 300);
        EXPECT_EQ(settings.frameBody, c.frameBody) << c.frame;
        EXPECT_NEAR(settings.fixedOriginX, c.originX, 1e-6) << c.frame;
        EXPECT_NEAR(settings.fixedOriginY, c.originY, 1e-6) << c.frame;
        EXPECT_EQ(bodyList.bodyCount, 3) << c.frame;
        EXPECT_TRUE(effects.contains(repainted())) << c.frame;
    }
}

TEST_F(InteractWindowStateTest, AClickAfterWheelAndMiddleDragPlacesWhatWasUnderTheCursor) {
    const PixelPoint cursor{300, 75};
    // Taken before any zoom or pan. The wheel has to keep this point under the cursor and the
    // drags have to carry it along, so the later click at the dropped pixel must give the same
    // coordinates.
    const auto underCursor = mapClickToView(state.topDownView, cursor, effects.size);
    interactWheelTurned(state, cursor, 2.0);
    EXPECT_DOUBLE_EQ(state.topDownView.zoom, viewZoomPerNotch * viewZoomPerNotch);
    EXPECT_EQ(effects.log, std::vector<Effect>{repainted()});
    interactWheelTurned(state, cursor, -0.5);  // half a notch back, as a fine-grained wheel sends
    // Notches add up as exponents: 2 - 0.5 = 1.5, so fractions of a notch lose nothing.
    EXPECT_DOUBLE_EQ(state.topDownView.zoom, std::pow(viewZoomPerNotch, 1.5));

    effects.log.clear();
    const PixelPoint dropped{100, 200};
    interactMiddleDragged(state, cursor, {180, 120});
    interactMiddleDragged(state, {180, 120}, dropped);
    EXPECT_EQ(effects.log, (std::vector<Effect>{repainted(), repainted()}));
    EXPECT_EQ(bodyList.bodyCount, 0) << "zoom and pan place nothing";

    interactLeftClick(state, dropped.x, dropped.y, effects.size.width, effects.size.height);
    ASSERT_EQ(bodyList.bodyCount, 1);
    EXPECT_NEAR(bodyList.head.get()->x, underCursor->x, 1e-6);
    EXPECT_NEAR(bodyList.head.get()->y, underCursor->y, 1e-6);
}

TEST_F(InteractWindowStateTest, FitAllFramesTheBodyListBeforeTheFirstRunAndTheLiveBodiesAfter) {
    // Two bodies of 0.3 display units radius, 2e6 apart, far to the right of the origin.
    const double radius = 0.3 / displayScale;
    addBody(3.0e7, 0.0, 100);
    addBody(3.2e7, 0.0, 100);
    // The pair reaches 1.0e6 plus one radius to each side of its middle at 3.1e7. That reach fills
    // 0.8 of the half width, which is viewHalfHeight times the 4:3 aspect.
    const double wideZoom = 0.8 * viewHalfHeight * (4.0 / 3.0) / (1.0e6 + radius);
    press(cmdFitAll);
    EXPECT_NEAR(state.topDownView.zoom, wideZoom, 1e-9 * wideZoom);
    EXPECT_NEAR(state.topDownView.centre.x, 3.1e7, 1e-6);
    EXPECT_NEAR(state.topDownView.centre.y, 0.0, 1e-6);
    EXPECT_TRUE(effects.contains(repainted()));

    // Accepted but not yet built: nothing is shown from the run, so the view is reset.
    run.channel().runStarted = 1;
    press(cmdFitAll);
    EXPECT_EQ(state.topDownView.zoom, 1.0);
    EXPECT_EQ(state.topDownView.centre.x, 0.0);

    // Once the CoordinateThread has made a pass: the pair around its centre of mass, drawn
    // deeper, where it looks smaller.
    const auto arrays = startRun();
    // The arrays hold the newest body first. Both masses are 100, so the centre of mass is 3.1e7
    // and the bodies lie 1.0e6 to either side of it, which puts the fitted centre at 0.
    arrays->bodyX[0] = 3.2e7;  // the newest body
    arrays->bodyX[1] = 3.0e7;
    state.coordinates.resume();
    // The pass happens on another thread, so the test polls for its draw request. As that request
    // is never answered, the thread then waits and the positions stay put while the fit is
    // checked.
    ASSERT_TRUE(eventually([&] { return state.coordinates.drawRequestsMade() > 0; }));
    press(cmdFitAll);
    EXPECT_NEAR(state.topDownView.zoom, wideZoom / liveDepthScale, 1e-6 * wideZoom);
    EXPECT_NEAR(state.topDownView.centre.x, 0.0, 1.0);
    EXPECT_NEAR(state.topDownView.centre.y, 0.0, 1e-6);
}

TEST_F(InteractWindowStateTest, FitAllWithNoBodiesResetsTheView) {
    interactWheelTurned(state, {10, 10}, 5.0);
    interactMiddleDragged(state, {10, 10}, {300, 200});
    // Makes sure the view was really changed, as otherwise the reset below would prove nothing.
    ASSERT_NE(state.topDownView.zoom, 1.0);
    effects.log.clear();
    press(cmdFitAll);
    EXPECT_EQ(state.topDownView.zoom, 1.0);
    EXPECT_EQ(state.topDownView.centre.x, 0.0);
    EXPECT_EQ(state.topDownView.centre.y, 0.0);
    EXPECT_EQ(effects.log, std::vector<Effect>{repainted()});
}

}  // namespace
}  // namespace orbyx
