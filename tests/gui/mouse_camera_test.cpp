#include <QTest>
#include <memory>

#include <gtest/gtest.h>

#include "controls/sphere_drawings.h"

#include "app/parameter_pages.h"
#include "render_window_fixture.h"

namespace orbyx {
namespace {

// Pages whose notifications reach the test's 3D view, as the ControlWindow passes them on.
struct ViewHost final : PageHost {
    bool closeRun() override { return true; }
    bool changeStarsLight(int) override { return false; }
    void notifyProjectionChanged() override { view->applyProjectionMessage(); }
    void notifyRenderSettingsChanged() override { view->applyRenderSettingsMessage(); }

    RenderWindow* view = nullptr;
};

// A stopped run in the 3D view, whose mouse camera shows on a Viewing page, with a Rendering
// page beside it. Body A sits on
// the plane's X axis and body B on its Y axis, so that the distance moves A sideways and
// the tilt moves B up and down.
class MouseCameraTest : public RenderWindowTest {
protected:
    static constexpr double bodyAX = 4.0;
    static constexpr double bodyBY = 6.0;

    void openStopped() {
        settings.starsLight = 0;
        addDisplayBody(bodyAX, 0.0, 0.3);
        addDisplayBody(0.0, bodyBY, 0.3);
        open();
        host.view = window.get();
        viewing = std::make_unique<ViewingPage>(host);
        rendering = std::make_unique<RenderingPage>(host);
        window->setCameraLink(
            {[this] { viewing->showCamera(); }, [this] { viewing->restoreAppliedCamera(); }});
        runAndDraw();
        clickToolbarButton(*window, cmdStop);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->renderThread()->heldAtPausePoint(); },
                                    testing::waitMs));
        ASSERT_TRUE(shows(bodyAX, 0.0));
    }

    // Waits until the view shows a body where the current camera puts display point (x, y).
    bool shows(double x, double y) {
        return QTest::qWaitFor([&] { return brightness(pixelAt(x, y)) > 100; }, testing::waitMs);
    }

    // Waits until the view shows `picture` again.
    bool showsPicture(const QImage& picture) {
        return QTest::qWaitFor([&] { return frame() == picture; }, testing::waitMs);
    }

    QString cameraEdit(int id) const { return viewing->edit(id)->text(); }

    void TearDown() override {
        viewing.reset();
        rendering.reset();
        RenderWindowTest::TearDown();
    }

    ViewHost host;
    std::unique_ptr<ViewingPage> viewing;
    std::unique_ptr<RenderingPage> rendering;
};

// The wheel brings the camera one unit nearer per notch away from the user and takes it
// back per notch towards the user; the picture changes at once although the run is
// stopped, and the page shows the new distance as if typed.
TEST_F(MouseCameraTest, WheelMovesTheCameraAndRedrawsWhileStopped) {
    openStopped();
    const QImage before = frame();
    const int drawn = window->drawRequestsHandled();
    turnWheel(*window, 5);
    EXPECT_EQ(settings.cameraTranslate, -10.0f);
    EXPECT_EQ(cameraEdit(controlTranslateCameraEdit), "-10");
    EXPECT_TRUE(shows(bodyAX, 0.0)) << "body A is drawn where the nearer camera puts it";
    EXPECT_NE(frame(), before);

    turnWheel(*window, -2);
    EXPECT_EQ(settings.cameraTranslate, -12.0f);
    EXPECT_EQ(cameraEdit(controlTranslateCameraEdit), "-12");
    EXPECT_TRUE(shows(bodyAX, 0.0));
    EXPECT_EQ(window->drawRequestsHandled(), drawn) << "the stopped run drew no new frame";
}

// However far the wheel turns, the centre of the plane stays a notch beyond the near plane.
TEST_F(MouseCameraTest, WheelStopsTheCameraInFrontOfTheNearPlane) {
    openStopped();
    turnWheel(*window, 100);
    EXPECT_FLOAT_EQ(settings.cameraTranslate, -1.1f);
    EXPECT_EQ(cameraEdit(controlTranslateCameraEdit), "-1.1");
    turnWheel(*window, 3);
    EXPECT_FLOAT_EQ(settings.cameraTranslate, -1.1f);
    turnWheel(*window, -4);
    EXPECT_FLOAT_EQ(settings.cameraTranslate, -5.1f);
}

// A left drag down tilts the plane by half a degree per pixel, towards a view from above;
// a drag that begins on a bar tilts nothing.
TEST_F(MouseCameraTest, LeftDragTiltsTheCameraAndRedrawsWhileStopped) {
    openStopped();
    ASSERT_TRUE(shows(0.0, bodyBY));
    const QPoint start(200, 150);
    dragLeft(window->glView(), start, start + QPoint(7, 40));
    EXPECT_EQ(settings.cameraRotate, -65.0f);
    EXPECT_EQ(cameraEdit(controlRotateCameraEdit), "-65");
    EXPECT_TRUE(shows(0.0, bodyBY)) << "body B is drawn where the tilted camera puts it";

    dragLeft(window->glView(), start, start - QPoint(0, 10));
    EXPECT_EQ(settings.cameraRotate, -70.0f);

    dragLeft(window->statusBar(), QPoint(100, 10), QPoint(100, -200));
    dragLeft(window->toolbar(), QPoint(400, 10), QPoint(400, 200));
    EXPECT_EQ(settings.cameraRotate, -70.0f);
    EXPECT_EQ(settings.cameraTranslate, defaultCameraTranslate);
}

// A double click puts back the camera of the page's last Apply, also when wheel and drag
// moved it since, and the picture is the one that Apply showed.
TEST_F(MouseCameraTest, DoubleClickGoesBackToTheCameraOfTheLastApply) {
    openStopped();
    viewing->edit(controlTranslateCameraEdit)->setText("-18");
    viewing->edit(controlRotateCameraEdit)->setText("-70");
    QTest::mouseClick(viewing->button(controlApply), Qt::LeftButton);
    ASSERT_TRUE(shows(bodyAX, 0.0));
    const QImage applied = frame();

    turnWheel(*window, 4);
    dragLeft(window->glView(), QPoint(200, 150), QPoint(200, 190));
    ASSERT_NE(settings.cameraTranslate, -18.0f);
    ASSERT_NE(settings.cameraRotate, -70.0f);
    QTest::mouseDClick(window->glView(), Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_EQ(settings.cameraTranslate, -18.0f);
    EXPECT_EQ(settings.cameraRotate, -70.0f);
    EXPECT_EQ(cameraEdit(controlTranslateCameraEdit), "-18");
    EXPECT_EQ(cameraEdit(controlRotateCameraEdit), "-70");
    EXPECT_TRUE(showsPicture(applied));
}

// Before any Apply the page's first values count, and a refresh (a scenario load) counts as
// an Apply.
TEST_F(MouseCameraTest, DoubleClickGoesBackToTheCameraThePageLastShowedFromSettings) {
    openStopped();
    turnWheel(*window, 2);
    QTest::mouseDClick(window->glView(), Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_EQ(settings.cameraTranslate, defaultCameraTranslate);
    EXPECT_EQ(cameraEdit(controlTranslateCameraEdit), "-15");

    settings.cameraTranslate = -25.0f;
    settings.cameraRotate = -80.0f;
    viewing->refresh();
    turnWheel(*window, 3);
    dragLeft(window->glView(), QPoint(200, 150), QPoint(200, 170));
    QTest::mouseDClick(window->glView(), Qt::LeftButton, {}, QPoint(250, 150));
    EXPECT_EQ(settings.cameraTranslate, -25.0f);
    EXPECT_EQ(settings.cameraRotate, -80.0f);
}

// Apply on the Viewing or the Rendering page while the run is stopped shows the new values
// at once.
TEST_F(MouseCameraTest, ApplyWhileStoppedRedrawsWithTheNewValues) {
    // Slices and stacks shape the Classic spheres only.
    settings.sphereDrawing = classicDrawingRow();
    openStopped();
    const QImage before = frame();
    viewing->edit(1003)->setText("40");
    QTest::mouseClick(viewing->button(controlApply), Qt::LeftButton);
    EXPECT_TRUE(shows(bodyAX, 0.0)) << "body A is drawn where the narrower view puts it";

    const QImage narrow = frame();
    ASSERT_NE(narrow, before);
    rendering->edit(1004)->setText("3");
    rendering->edit(1003)->setText("3");
    QTest::mouseClick(rendering->button(controlApply), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame() != narrow; }, testing::waitMs))
        << "spheres of three slices and stacks";
}

}  // namespace
}  // namespace orbyx
