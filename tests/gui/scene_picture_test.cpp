#include <QImage>
#include <QPointF>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "controls/sphere_drawings.h"

#include "render_window_fixture.h"

namespace orbyx {
namespace {

// The centre of the bright pixels within `radius` of a point.
QPointF brightCentre(const QImage& image, QPoint around, int radius) {
    double sumX = 0.0, sumY = 0.0;
    int count = 0;
    for (int y = around.y() - radius; y <= around.y() + radius; ++y) {
        for (int x = around.x() - radius; x <= around.x() + radius; ++x) {
            if (image.rect().contains(x, y) && brightness(image.pixel(x, y)) > 100) {
                // Half a pixel added gives pixel centres, which scale with the picture: pixel 10
                // alone has centre 10.5, and at twice the size pixels 20 and 21 have centre 21.
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
        }
    }
    // A centre found is at least 0.5, so -1 can only mean that no bright pixel was there.
    return count > 0 ? QPointF(sumX / count, sumY / count) : QPointF(-1.0, -1.0);
}

// The largest difference of one colour channel between two images of one size.
int largestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

TEST_F(RenderWindowTest, APictureAtTwiceTheSizeHasTheBodiesWhereTheViewDrawsThem) {
    settings.starsLight = 0;
    const std::pair<double, double> bodies[] = {{0.0, 0.0}, {5.0, 0.0}, {-3.0, 8.0}};
    for (const auto& [x, y] : bodies) {
        addDisplayBody(x, y, 0.5);
    }
    open();
    runAndDraw();
    const QImage view = frame();
    // At the view's own size the picture is what the view shows: exactly with the Classic
    // drawing; with the Fast one a few pixels at the spheres' rims may differ by a level,
    // since the renderer builds its shaders for the window and for the picture apart.
    const QImage same = window->renderPicture(window->pictureSize());
    ASSERT_EQ(same.size(), view.size());
    EXPECT_LE(largestChannelDifference(same, view), 1);
    settings.sphereDrawing = classicDrawingRow();
    window->applyRenderSettingsMessage();
    ASSERT_TRUE(drawsAdvance(*window, 2));
    EXPECT_EQ(window->renderPicture(window->pictureSize()), frame());
    settings.sphereDrawing = defaultSphereDrawing;
    window->applyRenderSettingsMessage();
    ASSERT_TRUE(drawsAdvance(*window, 2));

    const QImage picture = window->renderPicture(window->pictureSize() * 2);
    ASSERT_EQ(picture.size(), view.size() * 2);
    for (const auto& [x, y] : bodies) {
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        const QPoint at = projected(x, y);
        const QPointF inView = brightCentre(view, at, 12);
        const QPointF inPicture = brightCentre(picture, at * 2, 24);
        ASSERT_GE(inView.x(), 0.0);
        EXPECT_NEAR(inPicture.x(), 2.0 * inView.x(), 1.0);
        EXPECT_NEAR(inPicture.y(), 2.0 * inView.y(), 1.0);
    }
    // Where the view is empty, so is the picture.
    EXPECT_EQ(brightness(picture.pixel(projected(-5.0, 0.0) * 2)), 0);

    // The view draws on as before.
    ASSERT_TRUE(drawsAdvance(*window, 2));
    EXPECT_EQ(frame(), view);
}

TEST_F(RenderWindowTest, APictureBeforeTheFirstRunIsBlack) {
    // A body is there to be drawn, so black comes from the missing run, not from an empty scene.
    addDisplayBody(0.0, 0.0, 2.0);
    open();
    const QImage picture = window->renderPicture(window->pictureSize() * 3);
    ASSERT_EQ(picture.size(), window->pictureSize() * 3);
    QImage black(picture.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(picture, black);
}

}  // namespace
}  // namespace orbyx
