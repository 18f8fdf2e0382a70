#include <QActionGroup>
#include <QCloseEvent>
#include <QMenu>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "controls/sphere_drawings.h"

#include "builder/builder_commands.h"
#include "controls/interact_commands.h"
#include "frames/click_mapping.h"
#include "orbit_pixels.h"
#include "render_window_fixture.h"
#include "sphere_pixels.h"
#include "support/polling.h"
#include "support/thread_launchers.h"
#include "topdown/interact_window.h"
#include "view_waits.h"

namespace orbyx {
namespace {

const char* const unassistedPrompt = "Unassisted - left click to place body at cursor position";

// Both views of one run, as File > New creates them; the top-down view gets a 400 by 300
// client area.
class InteractWindowTest : public RenderWindowTest {
protected:
    InteractWindow& openInteract() {
        interact = std::make_unique<InteractWindow>(newRun());
        interact->resize(400, 300);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(interact.get()));
        EXPECT_TRUE(glReady(*interact));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return interact->glView()->height() == 300; }, testing::waitMs));
        return *interact;
    }

    void openRun() {
        open();
        openInteract();
    }

    // As File > Close: the run ends, then the 3D view goes first, then the top-down view.
    void closeRun() override {
        if (run) {
            run->end();
        }
        window.reset();
        interact.reset();
        run.reset();
    }

    void clickAt(QPoint pixel) { QTest::mouseClick(interact->glView(), Qt::LeftButton, {}, pixel); }

    // The mouse wheel turned over `receiver` at `pixel` (its own coordinates), delivered as
    // the window system delivers it.
    void wheelAt(QWidget* receiver, QPoint pixel, int angleDelta) {
        QWheelEvent wheel(pixel, receiver->mapToGlobal(QPointF(pixel)), QPoint(),
                          QPoint(0, angleDelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(receiver, &wheel);
    }

    void middleDrag(QPoint from, QPoint to) {
        QTest::mousePress(interact->glView(), Qt::MiddleButton, {}, from);
        QTest::mouseMove(interact->glView(), (from + to) / 2);
        QTest::mouseMove(interact->glView(), to);
        QTest::mouseRelease(interact->glView(), Qt::MiddleButton, {}, to);
    }

    // A right click at `pixel`, then the popup item of `command` chosen with the keyboard. On
    // a loaded machine the X server may refuse the popup's pointer grab, so that the menu
    // closes before it shows; the click is then made again, a few times at most.
    void choosePopupItem(QPoint pixel, int command) {
        bool opened = false;
        for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
            opened = rightClickAndChoose(pixel, command);
        }
        EXPECT_TRUE(opened) << "the popup menu never opened";
    }

    // True when the popup opened and the item was chosen.
    bool rightClickAndChoose(QPoint pixel, int command) {
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) {
                return;
            }
            chooser.stop();
            for (QAction* item : menu->actions()) {
                if (item->data().toInt() == command) {
                    menu->setActiveAction(item);
                }
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        chooser.start(10);
        QTest::mouseClick(interact->glView(), Qt::RightButton, {}, pixel);
        return !chooser.isActive();
    }

    // The logical pixel of the 400 by 300 client area at which the view now shows a plane
    // point, as the click mapping reads the picture of zoom 1.
    QPoint shownAt(PlanePoint point) const {
        const TopDownView& view = interact->topDownView();
        const double pixelsPerUnit = view.zoom * 300.0 / (2.0 * viewHalfHeight);
        const double x = 200.0 + (point.x - view.centre.x) * pixelsPerUnit;
        const double y = 150.0 - (point.y - view.centre.y) * pixelsPerUnit;
        return QPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
    }

    // Run pressed here, and the top-down view drawn from the run's arrays.
    void runFromHere() {
        clickToolbarButton(*interact, cmdRun);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return run->channel().simulationRunning(); }, testing::waitMs));
        ASSERT_TRUE(drawsAdvance(*interact, 3));
    }

    QImage interactFrame() const { return interact->glView()->readFrame(); }

    QPoint device(QPoint logical) const {
        const double ratio = interact->glView()->devicePixelRatioF();
        return QPoint(static_cast<int>(logical.x() * ratio), static_cast<int>(logical.y() * ratio));
    }

    // A body drawn where the view shows the plane point, between the toolbar and the status bar.
    void expectDrawnClearOfTheBars(PlanePoint point) {
        const QPoint pixel = shownAt(point);
        ASSERT_TRUE(QRect(20, 20, 360, 260).contains(pixel)) << pixel.x() << "," << pixel.y();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return peakBrightness(interactFrame(), device(pixel), 2) > 100; },
                            testing::waitMs))
            << pixel.x() << "," << pixel.y();
    }

    bool coordinatesHeld() const { return interact->coordinateThread().heldAtPausePoint(); }

    // Where the top-down view puts the point (x, y) of its plane, in device pixels.
    QPointF projectedTopDown(double x, double y) const {
        const double width = interact->glView()->width();
        const double height = interact->glView()->height();
        const double f = 1.0 / std::tan(15.0 * std::numbers::pi / 180.0);
        const double ndcX = f / (width / height) * x / 64.0;
        const double ndcY = f * y / 64.0;
        const double ratio = interact->glView()->devicePixelRatioF();
        return QPointF((ndcX + 1.0) / 2.0 * width * ratio, (1.0 - ndcY) / 2.0 * height * ratio);
    }

    std::unique_ptr<InteractWindow> interact;
};

// A worker thread the system refuses ends the creation of the view that needs it: the view
// has no GL view and no bars, is not shown and never ready; the other view and the run go
// on as far as they can.
TEST_F(InteractWindowTest, AViewWhoseThreadIsRefusedIsNeverReadyAndTheRunStaysSafe) {
    const struct {
        const char* thread;
        bool renderReady, interactReady, runAccepted;
    } cases[] = {
        {"simulation", false, true, false},
        {"render", false, true, true},
        {"coordinates", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thread);
        closeRun();
        viewReadiness.renderWindowReady = 0;
        viewReadiness.interactWindowReady = 0;
        addDisplayBody(0.0, 0.0, 0.5);
        {
            const testing::RefusedThreads refused(c.thread);
            window = std::make_unique<RenderWindow>(newRun());
            interact = std::make_unique<InteractWindow>(newRun());
        }
        const std::pair<ViewWindow*, bool> views[] = {{window.get(), c.renderReady},
                                                      {interact.get(), c.interactReady}};
        for (const auto& [view, ready] : views) {
            EXPECT_EQ(view->isVisible(), ready);
            EXPECT_EQ(view->glView() != nullptr, ready);
            EXPECT_EQ(view->toolbar() != nullptr, ready);
        }
        EXPECT_EQ(viewReadiness.renderWindowReady, c.renderReady ? 1 : 0);
        EXPECT_EQ(viewReadiness.interactWindowReady, c.interactReady ? 1 : 0);

        EXPECT_EQ(run->start(), c.runAccepted);
        run->stop();
        QCoreApplication::processEvents();
        closeRun();
        EXPECT_EQ(bodyList.bodyCount, 0);
    }
}

TEST_F(InteractWindowTest, OpensWithItsToolbarStatusAndReadyFlag) {
    openInteract();
    EXPECT_EQ(interact->windowTitle(), "Orbyx3d - Interactive View");
    EXPECT_EQ(viewReadiness.interactWindowReady, 1);
    EXPECT_EQ(interact->statusText(), unassistedPrompt);

    const auto actions = interact->toolbar()->actions();
    ASSERT_EQ(actions.size(), 30);
    int buttons = 0;
    std::vector<QImage> images;
    std::vector<int> groupSizes;  // consecutive buttons of one exclusive group
    const QActionGroup* group = nullptr;
    for (const QAction* action : actions) {
        if (action->isSeparator()) {
            continue;
        }
        ++buttons;
        EXPECT_EQ(action->isCheckable(), action->data().toInt() != cmdStep);
        // Drawn for both screen kinds, not scaled from one.
        const auto sizes = action->icon().availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)))
            << action->toolTip().toStdString();
        images.push_back(action->icon().pixmap(QSize(16, 16), 1.0).toImage());
        // Step, Select and the trails toggle (last) stand alone.
        if (action->data().toInt() == cmdShowTrails) {
            EXPECT_EQ(action->actionGroup(), nullptr);
            EXPECT_EQ(action, actions.back());
            EXPECT_FALSE(action->isChecked());
            continue;
        }
        if (action->data().toInt() == cmdStep || action->data().toInt() == cmdSelect) {
            EXPECT_EQ(action->actionGroup(), nullptr);
            EXPECT_FALSE(action->isChecked());
            continue;
        }
        ASSERT_NE(action->actionGroup(), nullptr) << action->toolTip().toStdString();
        EXPECT_TRUE(action->actionGroup()->isExclusive());
        if (action->actionGroup() != group) {
            group = action->actionGroup();
            groupSizes.push_back(0);
        }
        ++groupSizes.back();
    }
    EXPECT_EQ(buttons, 25);
    EXPECT_EQ(groupSizes, (std::vector<int>{2, 6, 5, 7, 2}));
    for (std::size_t i = 0; i < images.size(); ++i) {
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            EXPECT_NE(images[i], images[j]) << i << " and " << j << " look alike";
        }
    }
    for (const int id : {cmdStop, cmdUnassisted, cmdMedium, cmdRed, cmdGlowing}) {
        EXPECT_TRUE(interact->isButtonChecked(id)) << id;
    }
    for (const int id : {cmdCircle, cmdCircles, cmdRing, cmdEllipse}) {
        EXPECT_FALSE(interact->toolbarAction(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(interact->toolbarAction(cmdBinary)->isEnabled());
    EXPECT_EQ(interact->toolbarAction(cmdEllipse)->toolTip(), "Ellipse");
    EXPECT_TRUE(interact->coordinateThread().suspended());
    EXPECT_EQ(interact->coordinateThread().priority(), ThreadPriority::BelowNormal);
}

// At the size it opens with, the toolbar shows every button, the trails toggle last.
TEST_F(InteractWindowTest, AtItsOpeningSizeTheToolbarShowsEveryButton) {
    interact = std::make_unique<InteractWindow>(newRun());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(interact.get()));
    ASSERT_EQ(interact->size(), QSize(544, 370));
    for (QAction* action : interact->toolbar()->actions()) {
        if (!action->isSeparator()) {
            EXPECT_TRUE(interact->toolbar()->widgetForAction(action)->isVisible())
                << action->toolTip().toStdString();
        }
    }
}

TEST_F(InteractWindowTest, CheckingAButtonUnchecksTheOthersOfItsGroupOnly) {
    openInteract();
    clickToolbarButton(*interact, cmdSmall);
    EXPECT_TRUE(interact->isButtonChecked(cmdSmall));
    EXPECT_FALSE(interact->isButtonChecked(cmdMedium));
    EXPECT_TRUE(interact->isButtonChecked(cmdRed));
    EXPECT_DOUBLE_EQ(interact->placementState().newRadius, settings.maxRadius * 0.4);
    clickToolbarButton(*interact, cmdBinary);
    EXPECT_FALSE(interact->isButtonChecked(cmdUnassisted));
    EXPECT_EQ(interact->statusText(),
              "Binary mode - left click to place first member of binary system.");
}

TEST_F(InteractWindowTest, PopupMenuShowsTheBarsCheckMarksTheThreadItemsAndFitAll) {
    openInteract();
    const auto items = [&] {
        std::vector<std::pair<QString, bool>> found;
        const auto menu = interact->buildPopupMenu();
        for (const QAction* item : menu->actions()) {
            found.push_back({item->text(), item->isChecked()});
        }
        return found;
    };
    using Items = std::vector<std::pair<QString, bool>>;
    EXPECT_EQ(items(), (Items{{"Show &Toolbar", true},
                              {"Show &Statusbar", true},
                              {"", false},
                              {"T&oggle Thread", false},
                              {"Toggle &Priority", false},
                              {"", false},
                              {"Fit All", false}}));
    const auto menu = interact->buildPopupMenu();
    EXPECT_EQ(menu->actions()[3]->data().toInt(), cmdToggleThread);
    EXPECT_EQ(menu->actions()[4]->data().toInt(), cmdTogglePriority);
    EXPECT_EQ(menu->actions()[6]->data().toInt(), cmdFitAll);

    interact->executeCommand(cmdShowToolbar);
    EXPECT_FALSE(interact->toolbar()->isVisible());
    EXPECT_EQ(items()[0], std::pair(QString("Show &Toolbar"), false));
    EXPECT_EQ(items()[1], std::pair(QString("Show &Statusbar"), true));

    interact->executeCommand(cmdTogglePriority);
    EXPECT_EQ(interact->coordinateThread().priority(), ThreadPriority::AboveNormal);
}

TEST_F(InteractWindowTest, TheUserCannotCloseIt) {
    openInteract();
    QCloseEvent close;
    QApplication::sendEvent(interact.get(), &close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(interact->isVisible());
}

TEST_F(InteractWindowTest, ClicksBeforeRunPlaceBodiesAtTheMappedPoints) {
    openInteract();
    const struct {
        QPoint pixel;
        double x, y;
    } cases[] = {
        {{200, 150}, 0.0, 0.0},
        {{300, 75}, 421593.33333333331, 316195.0},
        {{0, 150}, -843186.66666666663, 0.0},
        {{100, 225}, -421593.33333333331, -316195.0},
    };
    int count = 0;
    for (const auto& c : cases) {
        clickAt(c.pixel);
        ASSERT_EQ(bodyList.bodyCount, ++count);
        EXPECT_NEAR(bodyList.head.get()->x, c.x, 1e-6) << c.pixel.x() << "," << c.pixel.y();
        EXPECT_NEAR(bodyList.head.get()->y, c.y, 1e-6) << c.pixel.x() << "," << c.pixel.y();
    }
    // The first click placed a glowing body; the type is Reflective afterwards.
    EXPECT_TRUE(interact->isButtonChecked(cmdReflective));
    EXPECT_EQ(bodyList.starCount, 1);
    for (const int id : {cmdCircle, cmdCircles, cmdRing, cmdEllipse}) {
        EXPECT_TRUE(interact->toolbarAction(id)->isEnabled()) << id;
    }
}

TEST_F(InteractWindowTest, PressesOnTheBarsPlaceNothingUntilTheBarsAreHidden) {
    openInteract();
    const QPoint onStatusBar(200, 295);
    QTest::mouseClick(interact->statusBar(), Qt::LeftButton, {},
                      interact->statusBar()->mapFrom(interact.get(), onStatusBar));
    const QPoint pastTheButtons(395, 10);
    QTest::mouseClick(interact->toolbar(), Qt::LeftButton, {},
                      interact->toolbar()->mapFrom(interact.get(), pastTheButtons));
    EXPECT_EQ(bodyList.bodyCount, 0);

    interact->executeCommand(cmdShowStatusbar);
    clickAt(onStatusBar);
    EXPECT_EQ(bodyList.bodyCount, 1);
}

TEST_F(InteractWindowTest, ABodyPlacedByAClickIsDrawnUnderTheCursor) {
    openInteract();
    const QPoint cursor(300, 75);
    EXPECT_LT(brightness(interactFrame().pixel(device(cursor))), 30);
    clickAt(cursor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qRed(interactFrame().pixel(device(cursor))) > 100; },
                                testing::waitMs));
    const QRgb centre = interactFrame().pixel(device(cursor));
    EXPECT_LT(qGreen(centre), 40);
    EXPECT_LT(qBlue(centre), 40);
    EXPECT_LT(brightness(interactFrame().pixel(device(cursor + QPoint(15, 0)))), 30);
    EXPECT_LT(brightness(interactFrame().pixel(device(QPoint(200, 150)))), 30);
}

TEST_F(InteractWindowTest, RunPressedHereGoesToTheRun) {
    openInteract();
    clickToolbarButton(*interact, cmdRun);
    EXPECT_TRUE(interact->isButtonChecked(cmdStop)) << "no bodies: Run is refused";
    EXPECT_EQ(run->state(), RunState::Stopped);

    addDisplayBody(0.0, 0.0, 0.5);
    clickToolbarButton(*interact, cmdRun);
    EXPECT_EQ(run->state(), RunState::Running);
    EXPECT_EQ(interact->statusText(),
              "Simulation running - minimize this Window to suspend this thread");
    clickToolbarButton(*interact, cmdStop);
    EXPECT_EQ(run->state(), RunState::Stopped);
    EXPECT_EQ(interact->statusText(),
              "Simulation stopped - a left click moves the origin of the Fixed frame there");
}

TEST_F(InteractWindowTest, RunAndStopFromEitherWindowMoveBothToTheSameState) {
    addDisplayBody(0.0, 0.0, 0.5);
    openRun();
    clickToolbarButton(*interact, cmdRun);
    EXPECT_TRUE(interact->isButtonChecked(cmdRun));
    EXPECT_TRUE(window->isButtonChecked(cmdRun));
    EXPECT_TRUE(run->simulationThread().hasStarted());
    EXPECT_FALSE(interact->coordinateThread().suspended());
    EXPECT_FALSE(interact->toolbarAction(cmdRed)->isEnabled());
    EXPECT_FALSE(interact->toolbarAction(cmdGlowing)->isEnabled());

    clickToolbarButton(*window, cmdStop);
    EXPECT_TRUE(interact->isButtonChecked(cmdStop));
    EXPECT_TRUE(window->isButtonChecked(cmdStop));
    EXPECT_TRUE(interact->coordinateThread().suspended());
    // The run has started: no click places a body again, so the builder stays disabled.
    EXPECT_FALSE(interact->toolbarAction(cmdRed)->isEnabled());
    EXPECT_FALSE(interact->toolbarAction(cmdGlowing)->isEnabled());

    clickToolbarButton(*window, cmdRun);
    EXPECT_TRUE(interact->isButtonChecked(cmdRun));
    EXPECT_FALSE(interact->coordinateThread().suspended());
    clickToolbarButton(*interact, cmdStop);
    EXPECT_TRUE(window->isButtonChecked(cmdStop));
}

TEST_F(InteractWindowTest, StopHoldsTheCoordinateThreadAndRunLetsItDrawAgain) {
    addDisplayBody(0.0, 0.0, 0.5);
    openRun();
    runFromHere();
    clickToolbarButton(*interact, cmdStop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinatesHeld(); }, testing::waitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(interact->coordinateThread().drawRequestsMade(), interact->drawRequestsHandled())
        << "no request is left waiting while the thread is held";

    clickToolbarButton(*interact, cmdRun);
    EXPECT_TRUE(drawsAdvance(*interact, 2));
}

TEST_F(InteractWindowTest, MinimisingDuringARunSuspendsTheThreadAndRestoringResumesIt) {
    addDisplayBody(0.0, 0.0, 0.5);
    openRun();
    interact->showMinimized();
    EXPECT_EQ(interact->viewState().coordinatesSuspended, 1) << "before a run: no change";
    interact->showNormal();
    EXPECT_EQ(interact->viewState().coordinatesSuspended, 1);
    EXPECT_TRUE(interact->coordinateThread().suspended());

    runFromHere();
    interact->showMinimized();
    EXPECT_EQ(interact->viewState().coordinatesSuspended, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinatesHeld(); }, testing::waitMs));
    interact->showNormal();
    EXPECT_EQ(interact->viewState().coordinatesSuspended, 0);
    EXPECT_FALSE(interact->coordinateThread().suspended());
    EXPECT_TRUE(drawsAdvance(*interact, 2));
}

TEST_F(InteractWindowTest, ToggleThreadSuspendsAndResumesDuringARun) {
    addDisplayBody(0.0, 0.0, 0.5);
    openRun();
    runFromHere();
    interact->executeCommand(cmdToggleThread);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinatesHeld(); }, testing::waitMs));
    interact->executeCommand(cmdToggleThread);
    EXPECT_TRUE(drawsAdvance(*interact, 2));
}

TEST_F(InteractWindowTest, TheViewFollowsTheRunRelativeToTheCentreOfMass) {
    openRun();
    const QPoint placed(300, 75);
    clickAt(placed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return qRed(interactFrame().pixel(device(placed))) > 100; },
                                testing::waitMs));
    runFromHere();
    // A lone body is its own centre of mass: drawn at the middle, the old place now black.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return peakBrightness(interactFrame(), device(QPoint(200, 150)), 1) > 100; },
        testing::waitMs));
    EXPECT_LT(brightness(interactFrame().pixel(device(placed))), 30);
}

TEST_F(InteractWindowTest, AfterTheFirstRunNoClickPlacesABodyAlsoAfterStop) {
    openRun();
    clickAt(QPoint(250, 150));
    clickAt(QPoint(150, 150));
    ASSERT_EQ(bodyList.bodyCount, 2);
    runFromHere();
    clickAt(QPoint(100, 100));
    EXPECT_EQ(bodyList.bodyCount, 2);
    clickToolbarButton(*interact, cmdStop);
    clickToolbarButton(*interact, cmdUnassisted);
    clickAt(QPoint(100, 100));
    EXPECT_EQ(bodyList.bodyCount, 2);
}

TEST_F(InteractWindowTest, ClicksDuringARunChooseTheReferenceOfTheFrame) {
    openRun();
    clickAt(QPoint(300, 150));  // index 1 once the run is built
    clickAt(QPoint(100, 150));  // index 0
    runFromHere();
    const struct {
        int frameButton;
        QPoint pixel;
        int frameBody;
        double originX, originY;
    } cases[] = {
        {cmdFrameFixed,
         {350, 75},
         0,
         mapClickToPlane(350, 75, 400, 300)->x,
         mapClickToPlane(350, 75, 400, 300)->y},
        {cmdFrameRotating, {290, 200}, 1, 0.0, 0.0},
        {cmdFrameRotating, {120, 100}, 0, 0.0, 0.0},
        {cmdFrameCm, {290, 200}, 0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        clickToolbarButton(*window, c.frameButton);
        settings.frameBody = 0;
        settings.fixedOriginX = 0.0;
        settings.fixedOriginY = 0.0;
        clickAt(c.pixel);
        EXPECT_EQ(settings.frameCommand, c.frameButton);
        EXPECT_EQ(settings.frameBody, c.frameBody) << c.pixel.x();
        EXPECT_NEAR(settings.fixedOriginX, c.originX, 1e-6) << c.frameButton;
        EXPECT_NEAR(settings.fixedOriginY, c.originY, 1e-6) << c.frameButton;
        EXPECT_EQ(bodyList.bodyCount, 2);
    }
}

TEST_F(InteractWindowTest, RenderSettingsWhileStoppedSelectMediumWithTheNewMaxRadius) {
    addDisplayBody(0.0, 0.0, 0.5);
    openRun();
    clickToolbarButton(*interact, cmdLargest);
    settings.maxRadius = 2.0;
    interact->applyRenderSettingsMessage();
    EXPECT_TRUE(interact->isButtonChecked(cmdMedium));
    EXPECT_DOUBLE_EQ(interact->placementState().newRadius, 1.2);

    clickToolbarButton(*interact, cmdRun);
    settings.maxRadius = 3.0;
    interact->applyRenderSettingsMessage();
    EXPECT_DOUBLE_EQ(interact->placementState().newRadius, 1.2);
}

// Before the first Run the top-down view draws the bodies with the rendering page's slices
// and stacks; Apply shows new ones at once.
// The top-down view draws a run's spheres alike both ways: centres and radii within a
// pixel, about the same colour, every other pixel the same.
TEST_F(InteractWindowTest, FastAndClassicDrawTheSameTopDownFrameAlike) {
    struct Placed {
        double x, y, radius;
        int colour;
    };
    const std::vector<Placed> bodies = {
        {-10.0, 0.0, 1.5, colourWhite}, {0.0, 4.0, 1.0, colourYellow}, {12.0, -6.0, 2.0, 3}};
    for (const Placed& body : bodies) {
        addDisplayBody(body.x, body.y, body.radius, body.colour);
    }
    openRun();
    runFromHere();
    clickToolbarButton(*interact, cmdStop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinatesHeld(); }, testing::waitMs));
    const auto drawnWith = [&](int drawing) {
        settings.sphereDrawing = drawing;
        interact->applyRenderSettingsMessage();
        return interact->glView()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    };
    const QImage classic = drawnWith(classicDrawingRow());
    const QImage fast = drawnWith(0);
    std::vector<QRect> squares;
    for (const Placed& body : bodies) {
        SCOPED_TRACE(body.x);
        const QPointF centre = projectedTopDown(body.x, body.y);
        const int half =
            static_cast<int>((projectedTopDown(body.x + body.radius, body.y) - centre).x() * 1.3) +
            4;
        squares.emplace_back(static_cast<int>(centre.x()) - half,
                             static_cast<int>(centre.y()) - half, 2 * half + 1, 2 * half + 1);
        const SphereSeen classicSphere = seeSphere(classic, squares.back());
        const SphereSeen fastSphere = seeSphere(fast, squares.back());
        ASSERT_GT(classicSphere.radius, 3.0);
        expectSamePlace(classicSphere, fastSphere);
        // Classic shades each facet flat here, brighter on average than the smooth sphere;
        // the side facing the light, its brightest facet, is about the same.
        expectColoursNear(classicSphere.peak, fastSphere.peak, 12.0);
    }
    EXPECT_TRUE(withSquaresFrom(classic, fast, squares) == fast);
}

TEST_F(InteractWindowTest, RenderSettingsAreShownAtOnceBeforeTheFirstRun) {
    // Slices and stacks shape the Classic spheres only.
    settings.sphereDrawing = classicDrawingRow();
    addDisplayBody(0.0, 0.0, 4.0);
    openRun();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return brightness(interactFrame().pixel(device(QPoint(200, 150)))) > 0; },
        testing::waitMs));
    const QImage before = interactFrame();
    settings.slices = 4;
    settings.stacks = 3;
    interact->applyRenderSettingsMessage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return interactFrame() != before; }, testing::waitMs));
}

TEST_F(InteractWindowTest, TeardownWhileTheCoordinateThreadWaitsOnADraw) {
    addDisplayBody(0.0, 0.0, 0.5);
    openRun();
    runFromHere();
    // The GUI thread stops serving events here, so the next request stays unanswered.
    const CoordinateThread& thread = interact->coordinateThread();
    ASSERT_TRUE(testing::eventually(
        [&] { return thread.drawRequestsMade() > interact->drawRequestsHandled(); }));
    interact.reset();  // joins the thread; must not wait for the unanswered draw
    EXPECT_EQ(run->channel().stopRequested, 1);
    closeRun();
    QCoreApplication::processEvents();  // the late request arrives and is dropped
}

TEST_F(InteractWindowTest, AClickAfterZoomAndPanPlacesTheBodyUnderTheCursor) {
    openInteract();
    wheelAt(interact->glView(), QPoint(300, 100), 8 * 120);
    ASSERT_NEAR(interact->topDownView().zoom, std::pow(1.25, 8), 1e-9);
    const auto grabbed = mapClickToView(interact->topDownView(), {250, 200}, {400, 300});
    middleDrag(QPoint(250, 200), QPoint(150, 120));
    const auto dropped = mapClickToView(interact->topDownView(), {150, 120}, {400, 300});
    EXPECT_NEAR(dropped->x, grabbed->x, 1e-6);
    EXPECT_NEAR(dropped->y, grabbed->y, 1e-6);
    // Over the toolbar the wheel belongs to the bar.
    wheelAt(interact->toolbar(), QPoint(395, 10), 120);
    EXPECT_NEAR(interact->topDownView().zoom, std::pow(1.25, 8), 1e-9);

    const QPoint cursor(120, 180);
    EXPECT_LT(brightness(interactFrame().pixel(device(cursor))), 30);
    clickAt(cursor);
    ASSERT_EQ(bodyList.bodyCount, 1);
    const Body& body = *bodyList.head.get();
    EXPECT_GT(std::abs(body.x - mapClickToPlane(cursor.x(), cursor.y(), 400, 300)->x), 1.0e5)
        << "placed where the zoomed view shows the cursor, not where zoom 1 would";
    ASSERT_TRUE(QTest::qWaitFor([&] { return qRed(interactFrame().pixel(device(cursor))) > 100; },
                                testing::waitMs));
    // Medium is 0.3 display units: about 3 pixels at zoom 1, 18 here. The sphere is centred
    // on the cursor: red half a radius away on every side, black past its edge.
    const QImage frame = interactFrame();
    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        EXPECT_GT(qRed(frame.pixel(device(cursor + step * 9))), 60) << step.x() << "," << step.y();
        EXPECT_LT(brightness(frame.pixel(device(cursor + step * 24))), 30)
            << step.x() << "," << step.y();
    }
}

TEST_F(InteractWindowTest, FitAllBringsFarBodiesOnScreenBeforeAndAfterTheRun) {
    // 60 display units right and 45 down: four times the view's half-width away.
    addDisplayBody(0.0, 0.0, 0.5);
    addDisplayBody(60.0, -45.0, 0.5);
    openRun();
    const PlanePoint near{0.0, 0.0};
    const PlanePoint far{60.0 / displayScale, -45.0 / displayScale};
    EXPECT_FALSE(QRect(0, 0, 400, 300).contains(shownAt(far)));

    choosePopupItem(QPoint(200, 150), cmdFitAll);
    for (const PlanePoint point : {near, far}) {
        expectDrawnClearOfTheBars(point);
    }

    // After the Run the view shows the pair around its centre of mass, smaller at its depth;
    // a Fit All while stopped frames it at once.
    runFromHere();
    clickToolbarButton(*interact, cmdStop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinatesHeld(); }, testing::waitMs));
    const PlanePoint live{30.0 * liveDepthScale / displayScale,
                          -22.5 * liveDepthScale / displayScale};
    interact->executeCommand(cmdFitAll);
    for (const PlanePoint point : {live, PlanePoint{-live.x, -live.y}}) {
        expectDrawnClearOfTheBars(point);
    }
    EXPECT_LT(brightness(interactFrame().pixel(device(QPoint(200, 150)))), 30);
}

// Two bodies of equal mass opposite each other go round their centre of mass once in
// framesPerTurn frames, with trails of as many frames: in the top-down view the trails lie on
// the circle and light it all round. Trails off, or a Trail length of 0, leave the frame as it
// is without them.
TEST_F(InteractWindowTest, TrailsFollowACircularOrbitAndOffLeaveTheFrameAsItWas) {
    constexpr int framesPerTurn = 60;
    constexpr double radius = 6.0;
    settings.trailLength = framesPerTurn;
    addDisplayBody(radius, 0.0, 0.1, colourYellow);
    addDisplayBody(-radius, 0.0, 0.1, colourWhite);
    run = std::make_unique<orbyx::Run>(bodyList, testing::circlingSimulation(framesPerTurn));
    openRun();
    QAction* trailsButton = interact->toolbarAction(cmdShowTrails);
    ASSERT_NE(trailsButton, nullptr);
    runFromHere();
    // Each pass that finds a new frame adds a point: more frames and more passes than a turn
    // fill the trails whichever of the two threads is faster.
    const int drawsBefore = interact->drawRequestsHandled();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return testing::scriptedFramesPublished > framesPerTurn * 3 / 2 &&
                   interact->drawRequestsHandled() > drawsBefore + framesPerTurn * 3 / 2;
        },
        testing::waitMs * 4));
    clickToolbarButton(*interact, cmdStop);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinatesHeld(); }, testing::waitMs));

    const auto grab = [&] { return interact->glView()->grabFramebuffer(); };
    const QImage before = grab();
    trailsButton->trigger();
    const QImage trails = grab();
    trailsButton->trigger();
    const QImage after = grab();
    settings.trailLength = 0;
    trailsButton->trigger();
    const QImage lengthZero = grab();

    EXPECT_TRUE(after == before);
    EXPECT_TRUE(lengthZero == before);
    const std::vector<QPointF> circle =
        projectedCircle(radius, [&](double x, double y) { return projectedTopDown(x, y); });
    EXPECT_GT(litPixelCount(trails), litPixelCount(before) + 200);
    const std::vector<QPoint> off = litPixelsOffCurve(trails, circle, 1.5);
    EXPECT_TRUE(off.empty()) << off.size() << " lit pixels off the circle, the first at "
                             << off.front().x() << ", " << off.front().y();
    for (int degrees = 0; degrees < 360; degrees += 5) {
        const double angle = degrees * std::numbers::pi / 180.0;
        const QPointF point = projectedTopDown(radius * std::cos(angle), radius * std::sin(angle));
        EXPECT_GT(peakBrightness(trails, point.toPoint(), 1), 100) << degrees;
    }
}

}  // namespace
}  // namespace orbyx
