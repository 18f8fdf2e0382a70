#include <QImage>
#include <memory>

#include <gtest/gtest.h>

#include "render_window_fixture.h"
#include "topdown/interact_window.h"

namespace orbyx {
namespace {

// Pixels of an image, or of its square of `radius` about `centre`, whose colour is mostly
// one channel: 0 red, 1 green, 2 blue.
int pixelsOfHue(const QImage& image, int channel, QPoint centre = {}, int radius = 0) {
    const QRect area =
        radius > 0
            ? QRect(centre - QPoint(radius, radius), centre + QPoint(radius, radius)) & image.rect()
            : image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int c[3] = {qRed(p), qGreen(p), qBlue(p)};
            const int others = c[(channel + 1) % 3] + c[(channel + 2) % 3];
            count += c[channel] > 40 && c[channel] > 2 * others ? 1 : 0;
        }
    }
    return count;
}

// A light green body runs into a heavy red one while both views show the run, the Moving
// frame following the green body and trails on: after the merge both views show one red
// body where the green one was followed, the blue body beside it, no green, and the trails of
// the two bodies that are left.
TEST_F(RenderWindowTest, AMergeDuringARunIsFollowedByBothViewsTheirTrailsAndTheFrame) {
    addDisplayBody(0.0, 0.0, 0.3, colourRed, false, 1.0);
    addDisplayBody(-3.0, 0.0, 0.3, 4, false, 1e-6);
    Body* light = addDisplayBody(2.0, 0.0, 0.3, 3, false, 1e-2);
    light->vx = -1.0 / displayScale;
    settings.timeStep = 0.02;
    settings.mergeOnContact = 1;
    settings.mergeDistance = 0.3 / displayScale;
    settings.trailLength = 20;
    settings.frameCommand = cmdFrameMoving;
    settings.frameBody = 0;  // the green body, created last
    run = std::make_unique<orbyx::Run>(bodyList, settings);
    open();
    const auto interact = std::make_unique<InteractWindow>(*run);
    ASSERT_TRUE(glReady(*interact));
    runAndDraw();

    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto topDown = interact->coordinateThread().frame();
            return topDown && topDown->n == 2;
        },
        testing::waitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return pixelsOfHue(frame(), 1) == 0; }, testing::waitMs));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pixelsOfHue(interact->glView()->readFrame(), 1) == 0; }, testing::waitMs));
    clickToolbarButton(*window, cmdStop);
    // The Moving frame follows the body the green one went into: red at the middle.
    const QImage shown = frame();
    EXPECT_GT(pixelsOfHue(shown, 0, projected(0.0, 0.0), 6), 0);
    EXPECT_EQ(pixelsOfHue(shown, 2, projected(0.0, 0.0), 6), 0);
    EXPECT_GT(pixelsOfHue(shown, 2), 0);
    EXPECT_GT(pixelsOfHue(interact->glView()->readFrame(), 0), 0);
    const auto trail = interact->coordinateThread().frame()->trail.take();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->bodies, 2);
    run->end();
}

}  // namespace
}  // namespace orbyx
