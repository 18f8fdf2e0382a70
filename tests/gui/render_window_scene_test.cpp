/*
 * Tests the 3D view window by opening it on a prepared body list, pressing its toolbar buttons and
 * reading pixels back from the framebuffer, and in two tests from the screen too. A test puts
 * settings and bodies in place, opens the window, starts the run and then compares colours at
 * points where the camera should project the bodies. The settings, the body list and the run are
 * shared with the window, so the order of changing them and opening or drawing matters. Tests that
 * repeat a case in a loop close the run at the end of each pass, before new bodies are added.
 */
#include <QActionGroup>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "controls/sphere_drawings.h"

#include "orbit_pixels.h"
#include "platform/scripted_dialogs.h"
#include "render_window_fixture.h"
#include "view3d/render_toolbar_images.h"

namespace orbyx {
namespace {

// Checks the area with inclusive edges, as QRect::right() and bottom() name the last pixel inside
// it. The area must lie within the image; an empty one counts as black, so callers first make sure
// that there is an image.
bool allBlack(const QImage& image, QRect area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (brightness(image.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(RenderWindowTest, OpensWithTitleSizeBarsAndReadyFlag) {
    // Set to 1 beforehand so that the later check for 0 shows that opening the window switches the
    // mark off, rather than finding it off already.
    settings.showCM = 1;
    ScopedScriptedDialogs scripted;
    open();
    EXPECT_EQ(window->windowTitle(), "Orbyx3d - 3D View");
    EXPECT_EQ(window->size(), QSize(525, 370));
    EXPECT_EQ(viewReadiness.renderWindowReady, 1);
    EXPECT_EQ(run->channel().runStarted, 0);
    EXPECT_EQ(settings.showCM, 0);
    EXPECT_EQ(window->statusText(), "Fixed reference frame");
    // The GL view fills the whole window and the two bars lie over its edges: in a height of 370,
    // the status bar's 20 pixels begin at 350. Pixel checks near the top or bottom of the screen
    // therefore meet the bars, while the framebuffer does not contain them.
    EXPECT_EQ(window->glView()->geometry(), window->rect());
    EXPECT_EQ(window->toolbar()->geometry(), QRect(0, 0, 525, 20));
    EXPECT_EQ(window->statusBar()->geometry(), QRect(0, 350, 525, 20));
    EXPECT_EQ(run->channel().consumerAlive, 1);
    // Opening starts the drawing side alone. The simulation thread must stay unstarted until Run
    // or Step is pressed, which also keeps runStarted at 0.
    EXPECT_TRUE(window->renderThread()->hasStarted());
    EXPECT_FALSE(run->simulationThread().hasStarted());
    // A usable context: no pixel-format box.
    EXPECT_TRUE(scripted.dialogs.messages().empty());
}

TEST_F(RenderWindowTest, ToolbarHasFifteenEntriesWithTooltipsAndTwoCheckGroups) {
    open();
    struct Button {
        int command;
        const char* tooltip;
        bool checkable;
        bool checked;
    };
    // Listed in toolbar order without the separators, since the loop below takes the next entry
    // for each button it meets. Stop and Fixed Frame are the checked members of their groups in a
    // new window.
    const Button buttons[] = {
        {cmdStop, "Stop", true, true},
        {cmdRun, "Run", true, false},
        {cmdStep, "Step one frame", false, false},
        {cmdDecreaseTimeStep, "Decrease timestep", false, false},
        {cmdIncreaseTimeStep, "Increase timestep", false, false},
        {cmdShowCm, "Show CM", true, false},
        {cmdShowTrails, "Show trails", true, false},
        {cmdFrameFixed, "Fixed Frame", true, true},
        {cmdFrameCm, "CM Frame", true, false},
        {cmdFrameRotating, "Rotating Frame", true, false},
        {cmdFrameMoving, "Moving Frame", true, false},
        {cmdFrameOrbit, "Orbit Frame", true, false},
    };
    const QList<QAction*> actions = window->toolbar()->actions();
    // Twelve buttons and three separators. The separators at positions 3, 6 and 9 divide the
    // buttons into groups of 3, 2, 2 and 5.
    ASSERT_EQ(actions.size(), 15);
    int button = 0;
    for (QAction* action : actions) {
        if (action->isSeparator()) {
            continue;
        }
        const Button& expected = buttons[button++];
        SCOPED_TRACE(expected.tooltip);
        EXPECT_EQ(action->data().toInt(), expected.command);
        EXPECT_EQ(action->toolTip(), expected.tooltip);
        EXPECT_EQ(action->isCheckable(), expected.checkable);
        EXPECT_EQ(action->isChecked(), expected.checked);
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(action->icon().isNull());
    }
    EXPECT_EQ(button, 12);
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_TRUE(actions[6]->isSeparator());
    EXPECT_TRUE(actions[9]->isSeparator());

    // The groups: Stop/Run and the five frames; Show CM and Show trails stand alone.
    ASSERT_NE(window->toolbarAction(cmdStop)->actionGroup(), nullptr);
    // Members of one action group exclude each other when checked, so Stop and Run must share a
    // group, and the frames must have another, or choosing a frame would release Stop or Run.
    EXPECT_EQ(window->toolbarAction(cmdStop)->actionGroup(),
              window->toolbarAction(cmdRun)->actionGroup());
    EXPECT_EQ(window->toolbarAction(cmdFrameFixed)->actionGroup(),
              window->toolbarAction(cmdFrameOrbit)->actionGroup());
    EXPECT_NE(window->toolbarAction(cmdStop)->actionGroup(),
              window->toolbarAction(cmdFrameFixed)->actionGroup());
    EXPECT_EQ(window->toolbarAction(cmdShowCm)->actionGroup(), nullptr);
    EXPECT_EQ(window->toolbarAction(cmdShowTrails)->actionGroup(), nullptr);
    EXPECT_EQ(window->toolbarAction(cmdFrameCm)->actionGroup()->actions().size(), 5);
}

TEST_F(RenderWindowTest, ToolbarImagesAreDrawnForBothPixelRatios) {
    const std::vector<QIcon> images = renderToolbarImages();
    ASSERT_EQ(images.size(), 12u);
    std::set<qint64> distinct;
    for (const QIcon& image : images) {
        for (const qreal ratio : {1.0, 2.0}) {
            const QPixmap pixmap = image.pixmap(QSize(16, 16), ratio);
            // At ratio 2.0 the pixmap holds 32 by 32 real pixels but still measures 16 by 16 in
            // layout units, so the button keeps its size and only the detail grows.
            EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(16, 16));
            EXPECT_EQ(pixmap.size(), QSize(16, 16) * ratio);
        }
        distinct.insert(image.pixmap(QSize(16, 16), 1.0).toImage().cacheKey());
        const QImage drawn = image.pixmap(QSize(16, 16), 2.0).toImage();
        int opaque = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                // Any alpha above 0 counts, partly transparent edges included. More than 20 of the
                // 1024 pixels must be drawn, which an empty icon cannot reach.
                opaque += qAlpha(drawn.pixel(x, y)) > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(opaque, 20);
    }
    EXPECT_EQ(distinct.size(), 12u);
}

// Each button, a frame's as well as the others, names its image by index; two buttons
// naming the same index would look alike.
TEST_F(RenderWindowTest, EveryToolbarButtonShowsAnImageOfItsOwn) {
    open();
    std::vector<QImage> shown;
    for (QAction* action : window->toolbar()->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        SCOPED_TRACE(action->toolTip().toStdString());
        const QImage image = action->icon().pixmap(QSize(16, 16), 1.0).toImage();
        // Compares the pixels with those of each button before it, so every pair is checked once:
        // 66 comparisons for 12 buttons.
        for (const QImage& other : shown) {
            EXPECT_NE(image, other);
        }
        shown.push_back(image);
    }
    EXPECT_EQ(shown.size(), 12u);
}

TEST_F(RenderWindowTest, ViewIsBlackBeforeTheFirstRunInTheFramebufferAndOnScreen) {
    // A body is in the list so that a black frame shows that nothing is drawn before the run
    // starts, and not merely that there was nothing to draw.
    addDisplayBody(0.0, 0.0, 2.0);
    open();
    window->glView()->drawNow();
    const QImage image = frame();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(allBlack(image, image.rect()));

    // What the screen shows between the bars: black, not see-through.
    EXPECT_TRUE(screenEventually([](const QImage& screen) {
        // The screen image is measured in device pixels, so the margin is scaled by its ratio. 30
        // covers a 20 pixel bar and some space beside it: at ratio 1 and a height of 370, rows 30
        // to 339 are checked.
        const int bar = static_cast<int>(30 * screen.devicePixelRatio());
        return allBlack(
            screen, QRect(QPoint(0, bar), QPoint(screen.width() - 1, screen.height() - 1 - bar)));
    }));
}

TEST_F(RenderWindowTest, SpheresAppearWhereTheCameraPutsThem) {
    settings.starsLight = 0;
    addDisplayBody(0.0, 0.0, 0.5);
    addDisplayBody(5.0, 0.0, 0.5);
    addDisplayBody(-3.0, 8.0, 0.5);
    open();
    runAndDraw();
    const QImage image = frame();
    // The first element names std::pair, which fixes the type of the list; the plain braces after
    // it could not be deduced on their own.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {5.0, 0.0}, {-3.0, 8.0}}) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        EXPECT_GT(brightness(image.pixel(projected(x, y))), 100);
    }
    // Mirror images of the bodies are empty.
    EXPECT_EQ(brightness(image.pixel(projected(-5.0, 0.0))), 0);
    EXPECT_EQ(brightness(image.pixel(projected(3.0, 8.0))), 0);

    // The screen shows the same scene as the framebuffer.
    const QPoint body = projected(5.0, 0.0);
    EXPECT_TRUE(screenEventually(
        [&](const QImage& screen) { return brightness(screen.pixel(body)) > 100; }));
}

TEST_F(RenderWindowTest, AStarLightsTheSideOfThePlanetFacingIt) {
    // The star stands on either side in turn, so a light with a fixed direction could pass one
    // case but not both.
    for (const double starX : {-3.0, 3.0}) {
        SCOPED_TRACE(starX);
        addDisplayBody(0.0, 0.0, 1.0, colourWhite);
        addDisplayBody(starX, 0.0, 0.3, colourYellow, true);
        open();
        runAndDraw();
        const QImage image = frame();
        // The two samples lie on the planet at 0.7 to either side of its centre, short of its edge
        // at 1.0. With the star at x = 3 the lit sample is at 0.7 and the dark one at -0.7; with
        // the star at -3 they change places.
        const int towards = brightness(image.pixel(projected(starX > 0 ? 0.7 : -0.7, 0.0)));
        const int away = brightness(image.pixel(projected(starX > 0 ? -0.7 : 0.7, 0.0)));
        EXPECT_GT(towards, away + 150);
        closeRun();
    }
}

TEST_F(RenderWindowTest, CentreOfMassRodIsDrawnOnlyInTheLitScene) {
    for (const int starsLight : {1, 0}) {
        SCOPED_TRACE(starsLight);
        settings.starsLight = starsLight;
        addDisplayBody(-4.0, 0.0, 0.5);
        addDisplayBody(4.0, 0.0, 0.5);
        open();
        // Pressed after opening, because opening the window sets showCM back to 0.
        clickToolbarButton(*window, cmdShowCm);
        EXPECT_EQ(settings.showCM, 1);
        runAndDraw();
        // A point of the rod above the plane, at the centre of mass.
        const QImage image = frame();
        // The sample is 3 units above the centre of mass, away from both spheres, so any light
        // there comes from the rod. Both passes have showCM at 1 and differ in starsLight alone.
        const int rod = peakBrightness(image, projected(0.0, 0.0, 3.0), 1);
        if (starsLight != 0) {
            EXPECT_GT(rod, 100);
        } else {
            EXPECT_EQ(rod, 0);
        }
        closeRun();
    }
}

// Share of horizontally neighbouring lit pixels that have exactly the same colour.
double equalNeighbourShare(const QImage& image) {
    int lit = 0, equal = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 1; x < image.width(); ++x) {
            const QRgb left = image.pixel(x - 1, y), right = image.pixel(x, y);
            // Pairs with a black pixel are left out. Otherwise the background, where all
            // neighbours are equal, would hide the difference between flat and smooth spheres.
            if (brightness(left) > 0 && brightness(right) > 0) {
                ++lit;
                equal += left == right ? 1 : 0;
            }
        }
    }
    // Without a lit pair the share is 0.0 instead of a division by zero, so a black frame fails
    // the flat check.
    return lit > 0 ? static_cast<double>(equal) / lit : 0.0;
}

TEST_F(RenderWindowTest, FlatShadingAtCreationThenSmoothAfterRenderSettings) {
    // Shading shapes the Classic spheres only.
    settings.sphereDrawing = classicDrawingRow();
    // Set before opening, so the first frame tests the shading the window is created with; the
    // second is changed in the open window and needs the settings message.
    settings.smoothShading = 0;
    addDisplayBody(0.0, 0.0, 4.0);
    open();
    runAndDraw();
    const double flat = equalNeighbourShare(frame());

    settings.smoothShading = 1;
    window->applyRenderSettingsMessage();
    // Waits for two more draws before reading the frame, as one already under way could still show
    // the old shading.
    ASSERT_TRUE(drawsAdvance(*window, 2));
    const double smooth = equalNeighbourShare(frame());
    // A flat facet has one colour, so nearly all neighbours match. Smooth shading blends across
    // facets and must lower the share by at least 0.2, for example from 0.95 to below 0.75.
    EXPECT_GT(flat, 0.9);
    EXPECT_LT(smooth, flat - 0.2);
}

TEST_F(RenderWindowTest, FogDarkensDistantBodiesMoreThanNearOnes) {
    settings.starsLight = 0;
    addDisplayBody(0.0, -6.0, 0.6);
    addDisplayBody(0.0, 25.0, 0.6);
    open();
    runAndDraw();
    const QPoint nearPoint = projected(0.0, -6.0), farPoint = projected(0.0, 25.0);
    // Measured without fog first, as the reference for the same two points later. The peak around
    // each point is used, so a shift of a pixel or so does not matter.
    const int nearClear = peakBrightness(frame(), nearPoint, 3);
    const int farClear = peakBrightness(frame(), farPoint, 3);

    settings.fogExponential = 1;
    settings.fogDensity = 0.05f;
    window->applyRenderSettingsMessage();
    ASSERT_TRUE(drawsAdvance(*window, 2));
    const int nearFog = peakBrightness(frame(), nearPoint, 3);
    const int farFog = peakBrightness(frame(), farPoint, 3);
    // Makes sure the far body was plainly visible, so that its darkening means something and the
    // division below has a divisor above 0.
    ASSERT_GT(farClear, 100);
    EXPECT_LT(farFog, farClear * 0.5);
    // Compares the shares of brightness kept, since the bodies may differ in brightness to begin
    // with. Falling from 200 to 150 near and from 200 to 60 far gives 0.75 against 0.3. The casts
    // keep integer division from turning both into 0.
    EXPECT_GT(static_cast<double>(nearFog) / nearClear, static_cast<double>(farFog) / farClear);

    settings.fogExponential = 0;
    window->applyRenderSettingsMessage();
    ASSERT_TRUE(drawsAdvance(*window, 2));
    // Switching fog off must bring back exactly the earlier brightness, even though fogDensity
    // keeps its value.
    EXPECT_EQ(peakBrightness(frame(), farPoint, 3), farClear);
}

// Two bodies opposite each other on a circle go round it once in framesPerTurn frames, with
// trails of as many frames: the trails lie on the circle as the camera projects it and light
// it all round, in the lit and the plain scene. Trails off, or a Trail length of 0, leave the
// frame as it is without them, also after frames with trails drawn.
TEST_F(RenderWindowTest, TrailsFollowACircularOrbitAndOffLeaveTheFrameAsItWas) {
    constexpr int framesPerTurn = 60;
    constexpr double radius = 4.0;
    for (const int starsLight : {1, 0}) {
        SCOPED_TRACE(starsLight);
        settings.starsLight = starsLight;
        settings.cameraRotate = -40.0f;
        // Given again in each pass, because the pass ends with the length at 0.
        settings.trailLength = framesPerTurn;
        addDisplayBody(radius, 0.0, 0.05, colourYellow, true);
        addDisplayBody(-radius, 0.0, 0.05, colourWhite);
        // Replaces the run with a scripted one that moves the bodies on the circle. This comes
        // after the bodies are added and before the window is opened on the run.
        run = std::make_unique<orbyx::Run>(bodyList, testing::circlingSimulation(framesPerTurn));
        open();
        // The counter outlives a pass, so without this reset the second pass would stop waiting
        // before its own trails were full.
        testing::scriptedFramesPublished = 0;
        runAndDraw();
        ASSERT_TRUE(
            QTest::qWaitFor([] { return testing::scriptedFramesPublished > framesPerTurn + 10; },
                            testing::waitMs * 2));
        clickToolbarButton(*window, cmdStop);
        // The render thread must be held before the grabs. If it went on to another frame, the
        // images could differ because the bodies had moved, and the exact comparisons would mean
        // nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->renderThread()->heldAtPausePoint(); },
                                    testing::waitMs));

        // Each grab paints the stopped frame afresh.
        const auto grab = [&] { return window->glView()->grabFramebuffer(); };
        const QImage before = grab();
        clickToolbarButton(*window, cmdShowTrails);
        const QImage trails = grab();
        const QImage trailsAgain = grab();
        clickToolbarButton(*window, cmdShowTrails);
        const QImage after = grab();
        // The next press switches trails on again, so the last grab has the button on and the
        // length at 0, which must look the same as trails off.
        settings.trailLength = 0;
        clickToolbarButton(*window, cmdShowTrails);
        const QImage lengthZero = grab();

        EXPECT_LT(litPixelCount(before), 40) << "only the two small spheres";
        EXPECT_TRUE(after == before);
        EXPECT_TRUE(lengthZero == before);
        EXPECT_TRUE(trailsAgain == trails);

        const std::vector<QPointF> circle =
            projectedCircle(radius, [&](double x, double y) { return projectedPoint(x, y); });
        EXPECT_GT(litPixelCount(trails), 200);
        const std::vector<QPoint> off = litPixelsOffCurve(trails, circle, 1.5);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(off.empty()) << off.size() << " lit pixels off the circle, the first at "
                                 << off.front().x() << ", " << off.front().y();
        // Takes 72 points round the circle, for example (0, 4) at 90 degrees. The check above
        // finds light where none belongs; this one finds gaps in the trails.
        for (int degrees = 0; degrees < 360; degrees += 5) {
            const double angle = degrees * std::numbers::pi / 180.0;
            EXPECT_GT(peakBrightness(
                          trails, projected(radius * std::cos(angle), radius * std::sin(angle)), 1),
                      100)
                << degrees;
        }
        closeRun();
    }
}

}  // namespace
}  // namespace orbyx
