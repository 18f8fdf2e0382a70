#include <QTest>

#include "control_window_fixture.h"
#include "controls/page_fields.h"
#include "model/settings.h"
#include "view3d/render_window.h"
#include "view_waits.h"

namespace orbyx {
namespace {

void doubleClick(RenderWindow& view) {
    QTest::mouseDClick(view.glView(), Qt::LeftButton, {}, QPoint(250, 150));
}

// The 3D view's mouse camera shows on the Viewing page; a double click goes back to the
// camera the scenario load set, then to the one of the page's last Apply.
TEST_F(ControlWindowTest, TheMouseCameraShowsOnTheViewingPageAndGoesBackToTheLastApply) {
    ControlWindow& window = start(fixture.string());
    ASSERT_TRUE(window.views().exist());
    RenderWindow& view = *window.views().renderWindow();
    ASSERT_TRUE(glReady(view));
    ParameterPage& page = *window.viewingPage();

    turnWheel(view, 2);
    dragLeft(view.glView(), QPoint(200, 150), QPoint(200, 170));
    EXPECT_EQ(editText(&page, controlTranslateCameraEdit), "-18");
    EXPECT_EQ(editText(&page, controlRotateCameraEdit), "-50");
    doubleClick(view);
    EXPECT_EQ(settings.cameraTranslate, -20.0f);
    EXPECT_EQ(settings.cameraRotate, -60.0f);
    EXPECT_EQ(editText(&page, controlTranslateCameraEdit), "-20");
    EXPECT_EQ(editText(&page, controlRotateCameraEdit), "-60");

    page.edit(controlTranslateCameraEdit)->setText("-30");
    QTest::mouseClick(page.button(controlApply), Qt::LeftButton);
    turnWheel(view, -3);
    EXPECT_EQ(editText(&page, controlTranslateCameraEdit), "-33");
    doubleClick(view);
    EXPECT_EQ(settings.cameraTranslate, -30.0f);
    EXPECT_EQ(editText(&page, controlTranslateCameraEdit), "-30");
    EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace orbyx
