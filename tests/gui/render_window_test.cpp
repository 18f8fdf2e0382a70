/*
 * Exercises the 3D view as a window: its buttons and commands, starting and stopping the run, the
 * frame rate, the remembered placement and teardown. Input goes in on the GUI thread, and results
 * are read from button states, settings, the run's channel, GL state and two counters, the draws
 * the window has handled and the frames the scripted simulation has published. The render and
 * simulation threads work at their own pace, so a test waits for draws to advance or for the
 * render thread to hold before it compares counters. Teardown ends the run before it releases the
 * window.
 */
#include <GL/gl.h>

#include <QCloseEvent>
#include <QMenu>
#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "render_window_fixture.h"

namespace orbyx {
namespace {

// glIsEnabled answers for the context current on the calling thread, so the view's context is made
// current for the query and released again. Nothing is drawn; the answer is the state that earlier
// calls left in the context.
bool glEnabled(RenderWindow& window, GLenum capability) {
    window.glView()->makeCurrent();
    const bool enabled = glIsEnabled(capability) == GL_TRUE;
    window.glView()->doneCurrent();
    return enabled;
}

// OpenGL fills the array column by column, so for a perspective projection element 0 is the
// horizontal scale and element 5 the vertical one. The context has to be current here as in
// glEnabled().
std::array<GLdouble, 16> projectionMatrix(RenderWindow& window) {
    std::array<GLdouble, 16> matrix{};
    window.glView()->makeCurrent();
    glGetDoublev(GL_PROJECTION_MATRIX, matrix.data());
    window.glView()->doneCurrent();
    return matrix;
}

// Stopped: the RenderThread waits at its pause point; the SimulationThread has published at
// most one more frame and waits at its own pause point or for that frame to be taken.
bool stopped(const RenderWindow& window) {
    return window.renderThread()->heldAtPausePoint();
}

TEST_F(RenderWindowTest, RunWithNoBodiesOnlyPutsTheCheckBackOnStop) {
    open();
    clickToolbarButton(*window, cmdRun);
    // Stop and Run share a group, so the click itself moved the check to Run. With nothing to
    // simulate the view has to move it back.
    EXPECT_TRUE(window->isButtonChecked(cmdStop));
    EXPECT_FALSE(window->isButtonChecked(cmdRun));
    EXPECT_EQ(run->channel().runStarted, 0);
    EXPECT_FALSE(run->simulationThread().hasStarted());
    // Lighting comes on with a run that really starts, so finding it off shows that the click went
    // no further.
    EXPECT_FALSE(glEnabled(*window, GL_LIGHTING));
    EXPECT_EQ(run->state(), RunState::Stopped);
}

TEST_F(RenderWindowTest, RunPressedHereStartsTheRun) {
    addDisplayBody(0.0, 0.0, 0.5);
    open();
    runAndDraw();
    EXPECT_TRUE(window->isButtonChecked(cmdRun));
    EXPECT_FALSE(window->isButtonChecked(cmdStop));
    EXPECT_EQ(run->channel().runStarted, 1);
    EXPECT_TRUE(run->simulationThread().hasStarted());
    EXPECT_TRUE(glEnabled(*window, GL_LIGHTING));
    EXPECT_EQ(run->state(), RunState::Running);

    // Pressing Run again while it is checked changes nothing.
    clickToolbarButton(*window, cmdRun);
    EXPECT_EQ(run->state(), RunState::Running);
    EXPECT_TRUE(window->isButtonChecked(cmdRun));
}

TEST_F(RenderWindowTest, RunAndStopFromTheOtherViewCheckTheButton) {
    addDisplayBody(0.0, 0.0, 0.5);
    open();
    // Called on the run itself, as another view would do, so the button can follow only if the
    // window is told of the change.
    run->start();
    EXPECT_TRUE(window->isButtonChecked(cmdRun));
    ASSERT_TRUE(drawsAdvance(*window, 2));
    run->stop();
    EXPECT_TRUE(window->isButtonChecked(cmdStop));

    // The stop came from outside and this Run from the button; both act on the same run, so one
    // lifts the other.
    clickToolbarButton(*window, cmdRun);
    EXPECT_TRUE(window->isButtonChecked(cmdRun));
}

TEST_F(RenderWindowTest, StopPausesBothThreadsAndKeepsTheLastStateOnScreen) {
    settings.starsLight = 0;
    addDisplayBody(0.0, 0.0, 1.0);
    open();
    runAndDraw();
    clickToolbarButton(*window, cmdStop);
    EXPECT_TRUE(window->isButtonChecked(cmdStop));
    EXPECT_EQ(run->state(), RunState::Stopped);
    // The run's state turns to Stopped at once, but the threads reach their pause points later.
    // Counters read before that could still move.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped(*window); }, testing::waitMs));
    const int drawn = window->drawRequestsHandled();
    const int published = testing::scriptedFramesPublished;
    // Gives a thread that had not really paused the time to change a counter.
    QTest::qWait(50);
    EXPECT_EQ(window->drawRequestsHandled(), drawn);
    EXPECT_EQ(testing::scriptedFramesPublished, published);

    // A repaint while stopped draws the last state again.
    window->glView()->drawNow();
    EXPECT_GT(brightness(pixelAt(0.0, 0.0)), 100);

    // Stops without a Run in between are lifted by one Run.
    clickToolbarButton(*window, cmdStop);
    // Two Stops now stand against this one Run. If Stops were counted, the draws would not come
    // back.
    clickToolbarButton(*window, cmdRun);
    EXPECT_TRUE(drawsAdvance(*window, 2));
}

// With a limit of L frames a second the view draws no more than about L frames a second;
// with no limit (0) it draws as fast as it can again.
TEST_F(RenderWindowTest, DrawsKeepToTheFrameRateLimit) {
    settings.frameRateLimit = 4;
    addDisplayBody(0.0, 0.0, 0.5);
    open();
    runAndDraw();
    const int drawn = window->drawRequestsHandled();
    QTest::qWait(1500);
    // 1.5 seconds at 4 frames a second make 6 draws; the other 3 allow for draws already under way
    // and for uneven timing.
    EXPECT_LE(window->drawRequestsHandled() - drawn, 6 + 3);

    // At four frames a second these would take longer than the wait allows.
    settings.frameRateLimit = 0;
    // At the old limit 40 draws would need about 10 seconds.
    EXPECT_TRUE(drawsAdvance(*window, 40));
}

// A minimised view asks for no draws; the run goes on meanwhile, and restoring the window
// brings the draws back.
TEST_F(RenderWindowTest, MinimisedViewAsksForNoDrawsWhileTheRunGoesOn) {
    addDisplayBody(0.0, 0.0, 0.5);
    open();
    runAndDraw();
    window->showMinimized();
    QTest::qWait(100);  // a request made before the minimise may still be answered
    const int drawn = window->drawRequestsHandled();
    const int published = testing::scriptedFramesPublished;
    QTest::qWait(300);
    EXPECT_EQ(window->drawRequestsHandled(), drawn);
    // At least three more frames in 300 ms tell a view that skips its draws from a run that has
    // stalled.
    EXPECT_GT(testing::scriptedFramesPublished, published + 2);

    window->showNormal();
    EXPECT_TRUE(drawsAdvance(*window, 2));
}

TEST_F(RenderWindowTest, FrameButtonsCheckShowTheStatusTextAndSelectTheFrame) {
    struct Case {
        int command;
        const char* status;
    };
    // The Fixed frame comes last because it is the one selected at opening; tried first, it would
    // pass without any change.
    const Case cases[] = {
        {cmdFrameCm, "Center of Mass reference frame"},
        {cmdFrameRotating, "Rotating reference frame centered at Center of Mass"},
        {cmdFrameMoving, "Moving reference frame"},
        {cmdFrameOrbit, "Orbit reference frame"},
        {cmdFrameFixed, "Fixed reference frame"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        clickToolbarButton(*window, c.command);
        EXPECT_TRUE(window->isButtonChecked(c.command));
        EXPECT_EQ(window->statusText(), c.status);
        EXPECT_EQ(settings.frameCommand, c.command);
    }
    // Selected by command (not by a click) the button is checked too.
    window->executeCommand(cmdFrameOrbit);
    EXPECT_TRUE(window->isButtonChecked(cmdFrameOrbit));
    EXPECT_FALSE(window->isButtonChecked(cmdFrameFixed));
}

TEST_F(RenderWindowTest, StoredFrameIsSelectedAtCreation) {
    // Set before open(), since the stored frame is taken up when the window is created.
    settings.frameCommand = cmdFrameMoving;
    open();
    EXPECT_TRUE(window->isButtonChecked(cmdFrameMoving));
    EXPECT_EQ(window->statusText(), "Moving reference frame");
}

// A scenario file may hold any number as its frame command; at creation it selects a frame
// or nothing, and never acts as the toolbar or popup command of the same number.
TEST_F(RenderWindowTest, StoredCodeOfNoFrameSelectsNothingAndRunsNoCommand) {
    for (int stored : {cmdRun, cmdShowToolbar, cmdDecreaseTimeStep, 40010}) {
        SCOPED_TRACE(stored);
        // Needed for the check to mean something: with no bodies, Run only puts the check back on
        // Stop, and a wrongly executed cmdRun would go unnoticed.
        addDisplayBody(0.0, 0.0, 0.5);
        settings.frameCommand = stored;
        open();
        // Each check here and below watches one effect of running the number as a command: Run
        // would start the simulation thread, Show Toolbar would hide the bar and Decrease timestep
        // would change the step.
        EXPECT_TRUE(window->isButtonChecked(cmdStop));
        EXPECT_FALSE(run->simulationThread().hasStarted());
        EXPECT_TRUE(window->toolbarVisible());
        EXPECT_EQ(settings.timeStep, defaultTimeStep);
        EXPECT_TRUE(window->isButtonChecked(cmdFrameFixed));
        EXPECT_EQ(window->statusText(), "Fixed reference frame");
        // The view falls back to the Fixed frame, but the stored number stays as it was.
        EXPECT_EQ(settings.frameCommand, stored);
        // Each teardown ends a run and empties the list.
        closeRun();
    }
}

TEST_F(RenderWindowTest, FrameChosenWhileStoppedAppliesToTheNextState) {
    settings.starsLight = 0;
    // A new body goes to the front of the list, so this one, added first, ends up with index 1.
    addDisplayBody(6.0, 0.0, 0.6);
    addDisplayBody(-6.0, 0.0, 0.6);  // index 0
    open();
    runAndDraw();
    clickToolbarButton(*window, cmdStop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped(*window); }, testing::waitMs));
    settings.frameBody = 1;
    clickToolbarButton(*window, cmdFrameMoving);
    EXPECT_EQ(window->statusText(), "Moving reference frame");
    window->glView()->drawNow();
    // The repaint shows the state from before the frame was chosen, with the bodies still at 6 and
    // -6 and nothing between them.
    EXPECT_EQ(brightness(pixelAt(0.0, 0.0)), 0);

    clickToolbarButton(*window, cmdRun);
    ASSERT_TRUE(drawsAdvance(*window, 2));
    // Body 1 is now at the origin and body 0 twelve units to its left.
    EXPECT_GT(brightness(pixelAt(0.0, 0.0)), 100);
    // Moving with body 1 takes 6 from each x: 6 - 6 = 0 for body 1 and -6 - 6 = -12 for body 0.
    EXPECT_GT(brightness(pixelAt(-12.0, 0.0)), 100);
}

TEST_F(RenderWindowTest, ShowCmFlipsTheFlagWithoutRedrawing) {
    open();
    const int drawn = window->drawRequestsHandled();
    clickToolbarButton(*window, cmdShowCm);
    EXPECT_EQ(settings.showCM, 1);
    EXPECT_TRUE(window->isButtonChecked(cmdShowCm));
    clickToolbarButton(*window, cmdShowCm);
    EXPECT_EQ(settings.showCM, 0);
    // No run has started, so a higher count could only come from the button itself.
    EXPECT_EQ(window->drawRequestsHandled(), drawn);
}

TEST_F(RenderWindowTest, TimeStepCommandsScaleTheStepAndShowIt) {
    open();
    std::vector<std::string> shown;
    // Keeps what the window shows, in order of the calls, so that the last check sees both the
    // values and that each click reports once.
    window->setTimeStepDisplay([&](double step) {
        char text[20];
        std::snprintf(text, sizeof text, "%g", step);
        shown.push_back(text);
    });
    settings.timeStep = 0.001;
    clickToolbarButton(*window, cmdDecreaseTimeStep);
    // Decrease multiplies by 2/3 and Increase by 3/2, so the step goes from 0.001 to 0.000666667,
    // back to 0.001 and on to 0.0015.
    EXPECT_DOUBLE_EQ(settings.timeStep, 0.001 * 0.6666666666666666);
    clickToolbarButton(*window, cmdIncreaseTimeStep);
    // 2/3 has no exact double, so the way down and up again may miss 0.001 by the last bits. The
    // tolerance allows for that, and %g rounds it away in the text.
    EXPECT_NEAR(settings.timeStep, 0.001, 1e-18);
    clickToolbarButton(*window, cmdIncreaseTimeStep);
    EXPECT_EQ(shown, (std::vector<std::string>{"0.000666667", "0.001", "0.0015"}));
}

TEST_F(RenderWindowTest, StarCountIsLimitedToEightAtTheFirstRun) {
    for (int i = 0; i < 9; ++i) {
        addDisplayBody(i - 4.0, 2.0, 0.2, colourYellow, true);
    }
    addDisplayBody(0.0, 0.0, 0.5);
    // Adding bodies does not limit the count. The nine stars are still there before the view
    // opens, so the eight found later come from opening and running.
    ASSERT_EQ(bodyList.starCount, 9);
    open();
    runAndDraw();
    EXPECT_EQ(bodyList.starCount, 8);
    for (int light = 0; light < 8; ++light) {
        // OpenGL guarantees at least eight lights and numbers them consecutively, so GL_LIGHT0 +
        // light is valid from 0 to 7.
        EXPECT_TRUE(glEnabled(*window, GL_LIGHT0 + light)) << light;
    }
}

TEST_F(RenderWindowTest, LightZeroIsOnEvenWithoutStars) {
    addDisplayBody(0.0, 0.0, 0.5);
    open();
    runAndDraw();
    // A light for each star and no more would leave this scene, which has none, without light and
    // its body dark.
    EXPECT_TRUE(glEnabled(*window, GL_LIGHT0));
    EXPECT_FALSE(glEnabled(*window, GL_LIGHT1));
    EXPECT_GT(brightness(pixelAt(0.0, 0.0)), 100);
}

TEST_F(RenderWindowTest, FrameBodyOutsideTheBodyListBecomesZero) {
    addDisplayBody(0.0, 0.0, 0.5);
    addDisplayBody(1.0, 0.0, 0.5);
    addDisplayBody(2.0, 0.0, 0.5);
    // With three bodies the valid indices are 0 to 2. The pairs try both sides of each limit: 3 is
    // the first past the end and -1 the last before the start, and both become 0, while 2 and 0
    // are kept.
    for (const auto& [stored, kept] : {std::pair{5, 0}, {3, 0}, {-1, 0}, {2, 2}, {0, 0}}) {
        SCOPED_TRACE(stored);
        settings.frameBody = stored;
        open();
        // Corrected by the time the view is open, without a Run.
        EXPECT_EQ(settings.frameBody, kept);
        closeRun();
        // Each teardown ends a run and empties the list; build it again.
        for (double x : {0.0, 1.0, 2.0}) {
            addDisplayBody(x, 0.0, 0.5);
        }
    }
}

TEST_F(RenderWindowTest, PopupMenuTogglesTheBarsWithoutChangingTheViewport) {
    settings.starsLight = 0;
    addDisplayBody(0.0, 0.0, 1.0);
    open();
    runAndDraw();
    // Read while both bars are shown, for comparison with the same point once both are hidden.
    const QRgb before = pixelAt(0.0, 0.0);
    const QRect glGeometry = window->glView()->geometry();

    for (const int command : {cmdShowToolbar, cmdShowStatusbar}) {
        SCOPED_TRACE(command);
        // Built anew for each command, so that the check marks tell the state of the bars at that
        // moment.
        auto menu = window->buildPopupMenu();
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]->text(), "Show &Toolbar");
        EXPECT_EQ(items[1]->text(), "Show &Statusbar");
        EXPECT_EQ(items[0]->data().toInt(), cmdShowToolbar);
        EXPECT_EQ(items[1]->data().toInt(), cmdShowStatusbar);
        // Looks only at the item about to be used. In the second pass the toolbar is already
        // hidden, so its own item is no longer checked.
        EXPECT_TRUE(items[command == cmdShowToolbar ? 0 : 1]->isChecked());
        window->executeCommand(command);
    }
    EXPECT_FALSE(window->toolbar()->isVisible());
    EXPECT_FALSE(window->statusBar()->isVisible());
    auto menu = window->buildPopupMenu();
    EXPECT_FALSE(menu->actions()[0]->isChecked());
    EXPECT_FALSE(menu->actions()[1]->isChecked());
    EXPECT_EQ(window->glView()->geometry(), glGeometry);
    // Without new draws the pixel could come from a frame painted before the bars went.
    ASSERT_TRUE(drawsAdvance(*window, 2));
    EXPECT_EQ(pixelAt(0.0, 0.0), before);

    window->executeCommand(cmdShowToolbar);
    EXPECT_TRUE(window->toolbar()->isVisible());
}

TEST_F(RenderWindowTest, TheUserCannotCloseIt) {
    open();
    // QWidget::close() returns false when the widget does not accept the close event, and the
    // window then stays open.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(RenderWindowTest, ProjectionFollowsTheViewingParametersAndSurvivesHeightZero) {
    open();
    const auto initial = projectionMatrix(*window);
    settings.fieldOfView = 40.0;
    window->applyProjectionMessage();
    const auto narrower = projectionMatrix(*window);
    EXPECT_GT(narrower[5], initial[5]);  // 1 / tan(fov / 2) grows as the view narrows

    // The aspect ratio is width / height, so a height of 0 would put infinities or NaN into the
    // matrix if it were used as it is.
    window->resize(525, 0);
    // Lets the resize event arrive before the projection is applied again.
    QTest::qWait(20);
    window->applyProjectionMessage();
    const auto afterZero = projectionMatrix(*window);
    for (int i = 0; i < 16; ++i) {
        EXPECT_TRUE(std::isfinite(afterZero[i])) << i;
    }
    // Elements 0 and 5 have to be those from before the resize: a height of 0 changes neither the
    // horizontal nor the vertical scale.
    EXPECT_DOUBLE_EQ(afterZero[0], narrower[0]);
    EXPECT_DOUBLE_EQ(afterZero[5], narrower[5]);
}

TEST_F(RenderWindowTest, RecordsItsClientAreaAndOpensWhereItWasRecorded) {
    open();
    window->move(200, 150);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return placementValid == 1 && windowPlacement.renderLeft == window->geometry().x(); },
        testing::waitMs));
    EXPECT_EQ(windowPlacement.renderTop, window->geometry().y());
    window->resize(400, 300);
    // The move and the resize are recorded when their events arrive, so the test waits for the new
    // width before it reads the height.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return windowPlacement.renderWidth == 400; }, testing::waitMs));
    EXPECT_EQ(windowPlacement.renderHeight, 300);
    closeRun();

    // Written after closeRun(), so that closing the old window cannot overwrite it. The values
    // differ from those of the move and resize above, so the new window can only have them from
    // the record.
    placementValid = 1;
    windowPlacement.renderLeft = 120;
    windowPlacement.renderTop = 90;
    windowPlacement.renderWidth = 450;
    windowPlacement.renderHeight = 320;
    open();
    EXPECT_EQ(window->size(), QSize(450, 320));
    // The window system may place the window some time after it is shown, so the position is
    // waited for while the size is checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry().topLeft() == QPoint(120, 90); },
                                testing::waitMs));
}

TEST_F(RenderWindowTest, TeardownBeforeAnyRunEndsBothThreadsAndEmptiesTheList) {
    addDisplayBody(0.0, 0.0, 0.5);
    addDisplayBody(1.0, 0.0, 0.5);
    open();
    // The window is released second, as in closeRun(). The run object itself is kept, so that its
    // channel can still be read below.
    run->end();
    window.reset();
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(run->channel().stopRequested, 1);
    // Opening the view set this to 1, so 0 shows that the render side has signed off.
    EXPECT_EQ(run->channel().consumerAlive, 0);
    EXPECT_FALSE(run->channel().simulationRunning());
}

TEST_F(RenderWindowTest, TeardownWhileTheRenderThreadWaitsOnADraw) {
    addDisplayBody(0.0, 0.0, 0.5);
    open();
    // Not runAndDraw(), which waits for draws and would let the GUI thread answer the request that
    // has to stay open here.
    clickToolbarButton(*window, cmdRun);
    // The GUI thread handles no events now: the RenderThread blocks in its draw request
    // and the producer publishes one frame beyond it.
    for (int i = 0; i < testing::waitMs && testing::scriptedFramesPublished < 2; ++i) {
        // qSleep() handles no events, unlike qWait(), so the draw request stays unanswered while
        // the producer works.
        QTest::qSleep(1);
    }
    ASSERT_GE(testing::scriptedFramesPublished, 2);
    // The render thread waits for an answer from this very thread, so end() has to release it from
    // the request. Just waiting for it to finish would block both for good.
    run->end();
    window.reset();
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(run->channel().consumerAlive, 0);
    // The abandoned draw request, still queued, draws nothing.
    QTest::qWait(20);
}

TEST_F(RenderWindowTest, TeardownWhilePaused) {
    addDisplayBody(0.0, 0.0, 0.5);
    open();
    runAndDraw();
    clickToolbarButton(*window, cmdStop);
    // A second Stop without a Run between them: ending the run has to free the paused threads
    // however often Stop was pressed.
    clickToolbarButton(*window, cmdStop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped(*window); }, testing::waitMs));
    run->end();
    window.reset();
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_FALSE(run->channel().simulationRunning());
    // No published frame may be left waiting in the channel after the run has ended.
    EXPECT_EQ(run->channel().arrays.take(), nullptr);
}

}  // namespace
}  // namespace orbyx
