#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "controls/view_commands.h"
#include "gui/control_window_fixture.h"
#include "gui/view_waits.h"
#include "view3d/render_window.h"

namespace orbyx {
namespace {

bool isRingYellow(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) > 170 && qBlue(pixel) < 90;
}

// The centre of the selection ring's pixels in `frame` (device pixels), if any are drawn.
std::optional<QPoint> ringCentre(const QImage& frame) {
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            if (isRingYellow(frame.pixel(x, y))) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return QPoint(static_cast<int>(sumX / count), static_cast<int>(sumY / count));
}

class SelectionTest : public ControlWindowTest {
protected:
    static QPoint logical(const ViewWindow& view, QPoint device) {
        const double ratio = view.glView()->devicePixelRatioF();
        return QPoint(static_cast<int>(device.x() / ratio), static_cast<int>(device.y() / ratio));
    }
    static void clickScene(ViewWindow& view, QPoint at) {
        QTest::mouseClick(view.glView(), Qt::LeftButton, {}, at);
    }
    // A red pixel within 3 device pixels of `device`: the body's own colour, beside the
    // highlight that the Fast drawing puts at the centre of a sphere lit from the viewer.
    static bool redNear(const QImage& frame, QPoint device) {
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const QPoint at = device + QPoint(dx, dy);
                if (frame.rect().contains(at) && qRed(frame.pixel(at)) > 120 &&
                    qGreen(frame.pixel(at)) < 90) {
                    return true;
                }
            }
        }
        return false;
    }
};

// A click with the Select tool on selects the body under it, in the top-down view before the
// run and in the 3D view during it; both views ring it, the ring stays on the body as the run
// moves it, and a click on empty space selects none. Nothing is placed meanwhile.
TEST_F(SelectionTest, TheSelectedBodyIsRingedInBothViewsAndFollowedDuringTheRun) {
    ControlWindow& window = startRun();
    InteractWindow& topDown = *window.views().interactWindow();
    RenderWindow& view = *window.views().renderWindow();
    const QPoint centre = topDown.glView()->rect().center();
    placeBody(window);
    QTest::mouseClick(topDown.glView(), Qt::LeftButton, {}, centre + QPoint(120, 0));
    ASSERT_EQ(bodyList.bodyCount, 2);
    const BodyHandle moved = bodyList.head.get()->handle;

    clickToolbarButton(topDown, cmdSelect);
    EXPECT_TRUE(topDown.statusText().startsWith("Select - left click on a body"));
    clickScene(topDown, centre + QPoint(121, 1));
    ASSERT_EQ(window.views().selection().bodies, std::vector<BodyHandle>{moved});
    EXPECT_EQ(bodyList.bodyCount, 2) << "a click with Select on places nothing";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ringCentre(topDown.glView()->readFrame()).has_value(); }, testing::waitMs));
    const QPoint ring = logical(topDown, *ringCentre(topDown.glView()->readFrame()));
    EXPECT_LE((ring - (centre + QPoint(120, 0))).manhattanLength(), 4);

    clickScene(topDown, centre + QPoint(0, -100));
    EXPECT_TRUE(window.views().selection().bodies.empty());
    clickScene(topDown, centre + QPoint(119, 0));
    ASSERT_EQ(window.views().selection().bodies, std::vector<BodyHandle>{moved});

    // Choosing a placement mode turns Select off: a click places again.
    clickToolbarButton(topDown, cmdUnassisted);
    EXPECT_FALSE(topDown.isButtonChecked(cmdSelect));
    QTest::mouseClick(topDown.glView(), Qt::LeftButton, {}, centre + QPoint(0, -100));
    ASSERT_EQ(bodyList.bodyCount, 3);
    window.executeCommand(cmdEditUndo);
    ASSERT_EQ(bodyList.bodyCount, 2);
    clickToolbarButton(topDown, cmdSelect);

    // The two bodies fall towards each other: the ring goes with the selected one.
    clickToolbarButton(view, cmdRun);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.views().run()->channel().framesPublished > 20; }, testing::waitMs));
    clickToolbarButton(view, cmdStop);
    QTest::qWait(200);
    for (ViewWindow* shown :
         {static_cast<ViewWindow*>(&view), static_cast<ViewWindow*>(&topDown)}) {
        SCOPED_TRACE(shown->windowTitle().toStdString());
        shown->glView()->scheduleDraw();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return ringCentre(shown->glView()->readFrame()).has_value(); }, testing::waitMs));
        const QImage frame = shown->glView()->readFrame();
        EXPECT_TRUE(redNear(frame, *ringCentre(frame))) << "the ring surrounds a body";
    }

    // In the 3D view: empty space selects none, the body under the cursor is selected.
    const QPoint body3d = logical(view, *ringCentre(view.glView()->readFrame()));
    clickScene(view, QPoint(10, view.glView()->height() - 30));
    EXPECT_TRUE(window.views().selection().bodies.empty());
    clickScene(view, body3d);
    EXPECT_EQ(window.views().selection().bodies, std::vector<BodyHandle>{moved});
}

}  // namespace
}  // namespace orbyx
