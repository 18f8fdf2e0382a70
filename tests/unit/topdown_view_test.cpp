/*
 * Checks that the view arithmetic agrees with itself in both directions. A pixel goes through
 * mapClickToView to a plane point, and drawnAt takes the point back to a pixel using the transform
 * from viewDeviceTransform. Zooming and panning are judged by what they must preserve: the plane
 * point under the cursor, or the one grabbed by a drag. Fitting is checked against zooms and
 * centres worked out by hand, then by drawing the edges of the fitted bodies. Empty client areas,
 * out-of-range zooms and non-finite input get cases of their own.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "frames/click_mapping.h"

namespace orbyx {
namespace {

// The 4:3 shape matters: the expected numbers in the tables below assume that the visible half
// width is 4/3 of the half height, and tolerance() takes its pixel size from this height.
constexpr ClientSize client{400, 300};

// Where the drawing puts the plane point p: the picture of zoom 1 shows it at the device
// coordinates the click mapping reads back as p, and the view's transform moves them.
PixelPoint drawnAt(const TopDownView& view, PlanePoint p, ClientSize size) {
    // The cast comes before the division because 400 / 300 in integers would give 1 instead of
    // 1.333.
    const double aspect = static_cast<double>(size.width) / size.height;
    const ViewDeviceTransform device = viewDeviceTransform(view, aspect);
    // The offset is subtracted before scaling, so it is measured in the device coordinates of the
    // unzoomed picture.
    const double x = (p.x / (viewHalfHeight * aspect) - device.offsetX) * device.scale;
    const double y = (p.y / viewHalfHeight - device.offsetY) * device.scale;
    // Device coordinates run from -1 to 1 with y upwards, while pixel rows count downwards, hence
    // 1.0 - y: device (0, 0) lands on (200, 150) in a 400 by 300 area.
    return {(x + 1.0) * size.width / 2.0, (1.0 - y) * size.height / 2.0};
}

// A millionth of a pixel of the view, plus the rounding of a coordinate of that size.
double tolerance(const TopDownView& view, double coordinate) {
    // Plane units covered by one pixel; doubling the zoom halves it. Valid just for views shown in
    // an area as high as client.
    const double pixel = 2.0 * viewHalfHeight / client.height / view.zoom;
    return 1e-6 * pixel + 1e-12 * std::abs(coordinate);
}

// Spans both ends of the numeric range: deep zoom with an off-centre view, and the smallest zoom
// around a centre of 1e12, where rounding of the coordinate itself becomes noticeable.
const TopDownView someViews[] = {
    {},
    {2.0, {0.0, 0.0}},
    {1.0, {1.0e6, -5.0e5}},
    {0.01, {-3.0e9, 2.5e8}},
    {1000.0, {123456.789, -987654.321}},
    {minViewZoom, {0.0, 1.0e12}},
};

// In the client area these are the centre, two opposite corners, a fractional position and a point
// just inside the top right corner. In narrower areas some lie outside, and the mapping must still
// hold there.
const PixelPoint somePixels[] = {{200, 150}, {0, 0}, {400, 300}, {13.25, 287.5}, {399, 1}};

// Compares with EXPECT_EQ rather than a tolerance, so the view path may not add even a rounding
// error while zoom is 1 and the centre is the origin.
TEST(TopDownViewTest, TheDefaultViewMapsBitForBitAsTheUnzoomedMapping) {
    for (const ClientSize size : {client, ClientSize{544, 370}, ClientSize{1, 1000}}) {
        for (const PixelPoint pixel : somePixels) {
            const auto plain = mapClickToPlane(pixel.x, pixel.y, size.width, size.height);
            const auto viewed = mapClickToView({}, pixel, size);
            ASSERT_TRUE(viewed.has_value());
            EXPECT_EQ(viewed->x, plain->x) << pixel.x << ", " << pixel.y;
            EXPECT_EQ(viewed->y, plain->y) << pixel.x << ", " << pixel.y;
        }
    }
    // An area without height or width has no usable aspect ratio, so the mapping must give no
    // point, whatever the view.
    EXPECT_FALSE(mapClickToView({}, {0, 0}, {400, 0}).has_value());
    EXPECT_FALSE(mapClickToView({2.0, {5.0, 5.0}}, {0, 0}, {0, 300}).has_value());
    const ViewDeviceTransform identity = viewDeviceTransform({}, 4.0 / 3.0);
    EXPECT_EQ(identity.scale, 1.0);
    EXPECT_EQ(identity.offsetX, 0.0);
    EXPECT_EQ(identity.offsetY, 0.0);
}

// The first case by hand: pixel (300, 75) is device (0.5, 0.5). The half height behind these
// numbers is 632390, so y is 0.5 * 632390 / 2 = 158097.5, and x is 4/3 of that, 210796.67. The
// view's centre is then added, unscaled by the zoom.
TEST(TopDownViewTest, ZoomedAndPannedPixelsMapToThePlane) {
    const struct {
        TopDownView view;
        PixelPoint pixel;
        double x, y;
    } cases[] = {
        {{2.0, {0.0, 0.0}}, {300, 75}, 210796.66666666666, 158097.5},
        {{1.0, {1.0e6, -5.0e5}}, {200, 150}, 1.0e6, -5.0e5},
        {{1.0, {1.0e6, -5.0e5}}, {400, 0}, 1843186.6666666667, 132390.0},
        {{0.5, {1000.0, 2000.0}}, {0, 300}, -1685373.3333333333, -1262780.0},
        {{1000.0, {7.0e7, 0.0}}, {201, 150}, 70000004.2159333333, 0.0},
    };
    for (const auto& c : cases) {
        const auto point = mapClickToView(c.view, c.pixel, client);
        ASSERT_TRUE(point.has_value());
        EXPECT_NEAR(point->x, c.x, 1e-6) << c.view.zoom << " at " << c.pixel.x;
        EXPECT_NEAR(point->y, c.y, 1e-6) << c.view.zoom << " at " << c.pixel.x;
    }
}

TEST(TopDownViewTest, ThePlanePointAPixelMapsToIsDrawnAtThatPixel) {
    for (const ClientSize size : {client, ClientSize{544, 370}, ClientSize{200, 600}}) {
        for (const TopDownView& view : someViews) {
            for (const PixelPoint pixel : somePixels) {
                const auto point = mapClickToView(view, pixel, size);
                ASSERT_TRUE(point.has_value());
                const PixelPoint drawn = drawnAt(view, *point, size);
                EXPECT_NEAR(drawn.x, pixel.x, 1e-6) << view.zoom << " at " << pixel.x;
                EXPECT_NEAR(drawn.y, pixel.y, 1e-6) << view.zoom << " at " << pixel.y;
            }
        }
    }
}

// The last two cases ask for zooms beyond the limits: 800 * 1.5625 = 1250 and 0.0015 * 0.5 =
// 0.00075. The centre must then follow from the limited zoom, not the requested one, or the point
// under the pixel would drift.
TEST(TopDownViewTest, ZoomingKeepsThePointUnderThePixelAndStaysInRange) {
    const struct {
        TopDownView view;
        double factor;
        double zoom;
    } cases[] = {
        {{}, 1.25, 1.25},
        {{}, 1.0 / 1.25, 0.8},
        {{2.0, {1.0e6, -5.0e5}}, 4.0, 8.0},
        {{800.0, {-1.0e7, 3.0}}, 1.25 * 1.25, maxViewZoom},
        {{0.0015, {5.0e9, 0.0}}, 0.5, minViewZoom},
    };
    for (const auto& c : cases) {
        for (const PixelPoint pixel : somePixels) {
            const TopDownView zoomed = zoomViewAbout(c.view, pixel, client, c.factor);
            EXPECT_DOUBLE_EQ(zoomed.zoom, c.zoom) << c.factor;
            const auto before = mapClickToView(c.view, pixel, client);
            const auto after = mapClickToView(zoomed, pixel, client);
            // The tolerance comes from the zoomed view, since that is the view whose pixels would
            // show a shift.
            EXPECT_NEAR(after->x, before->x, tolerance(zoomed, before->x))
                << c.factor << " at " << pixel.x;
            EXPECT_NEAR(after->y, before->y, tolerance(zoomed, before->y))
                << c.factor << " at " << pixel.y;
        }
    }
}

TEST(TopDownViewTest, ZoomingByNoUsableFactorOrInAnEmptyAreaChangesNothing) {
    const TopDownView view{3.0, {10.0, 20.0}};
    // Zero, negative, infinite and NaN factors must return the view as it was, rather than being
    // limited to the nearest permitted zoom.
    for (const double factor : {0.0, -2.0, std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()}) {
        const TopDownView same = zoomViewAbout(view, {100, 100}, client, factor);
        EXPECT_EQ(same.zoom, 3.0) << factor;
        EXPECT_EQ(same.centre.x, 10.0) << factor;
    }
    EXPECT_EQ(zoomViewAbout(view, {100, 100}, {400, 0}, 2.0).zoom, 3.0);
    EXPECT_EQ(panView(view, {0, 0}, {50, 50}, {0, 300}).centre.y, 20.0);
}

// The drag goes 99.5 pixels left and 80 up. At zoom 1 a pixel covers about 4215.93 plane units, so
// the centre has to move by about +419485 in x and -337275 in y, against the drag.
TEST(TopDownViewTest, PanningBringsThePointUnderTheStartOfTheDragToItsEnd) {
    for (const TopDownView& view : someViews) {
        const PixelPoint from{250, 200};
        const PixelPoint to{150.5, 120};
        const TopDownView panned = panView(view, from, to, client);
        EXPECT_EQ(panned.zoom, view.zoom);
        const auto grabbed = mapClickToView(view, from, client);
        const auto shown = mapClickToView(panned, to, client);
        EXPECT_NEAR(shown->x, grabbed->x, tolerance(view, grabbed->x)) << view.zoom;
        EXPECT_NEAR(shown->y, grabbed->y, tolerance(view, grabbed->y)) << view.zoom;
    }
}

TEST(TopDownViewTest, FitFramesEveryBodyWholeWithAMargin) {
    // Far outside the default view, so a fit that failed to move the centre would be noticed.
    const double far = 40.0 * viewHalfHeight;
    const struct {
        const char* name;
        std::vector<ShownBody> bodies;
        // The expected zoom is 0.8 times the visible half extent at zoom 1, divided by the half
        // extent of the bodies with their radii. For "tall" that is 2.0e8 + 1.0; for "wide" the x
        // range -1.0e7 to 3.0e7 gives 2.0e7. A single point has no extent and gets maxViewZoom,
        // and a spread of 1.0e300 gets minViewZoom.
        double zoom;
        PlanePoint centre;
    } cases[] = {
        // A lone body fills four fifths of the height, the shorter side.
        {"lone",
         {{{far, -far}, 0.3 / displayScale}},
         0.8 * viewHalfHeight * displayScale / 0.3,
         {far, -far}},
        // A wide pair is limited by the width, which shows 4/3 of the height.
        {"wide",
         {{{-1.0e7, 0.0}, 0.0}, {{3.0e7, 1.0e6}, 0.0}},
         0.8 * viewHalfHeight * (4.0 / 3.0) / 2.0e7,
         {1.0e7, 5.0e5}},
        {"tall",
         {{{0.0, 0.0}, 1.0}, {{0.0, 4.0e8}, 1.0}},
         0.8 * viewHalfHeight / (2.0e8 + 1.0),
         {0.0, 2.0e8}},
        {"point", {{{5.0, 6.0}, 0.0}}, maxViewZoom, {5.0, 6.0}},
        {"spread too far",
         {{{-1.0e300, 0.0}, 1.0}, {{1.0e300, 0.0}, 1.0}},
         minViewZoom,
         {0.0, 0.0}},
        {"not finite left out",
         {{{std::numeric_limits<double>::quiet_NaN(), 0.0}, 1.0},
          {{0.0, std::numeric_limits<double>::infinity()}, 1.0},
          {{1.0e6, 0.0}, std::numeric_limits<double>::infinity()},
          {{1.0e308, 0.0}, 1.0e308},
          {{far, far}, 0.3 / displayScale}},
         0.8 * viewHalfHeight * displayScale / 0.3,
         {far, far}},
        {"none", {}, 1.0, {0.0, 0.0}},
        {"none finite", {{{std::numeric_limits<double>::quiet_NaN(), 0.0}, 1.0}}, 1.0, {0.0, 0.0}},
    };
    // In "not finite left out", the fourth body has a finite centre and radius, but 1.0e308 +
    // 1.0e308 overflows a double, so its edge is infinite and it must be ignored too. With no
    // usable body left, the fit falls back to zoom 1 at the origin.
    for (const auto& c : cases) {
        const TopDownView view = fitViewTo(c.bodies, client);
        EXPECT_NEAR(view.zoom, c.zoom, 1e-9 * c.zoom) << c.name;
        // The added 1.0 keeps the tolerance above zero when the expected centre is 0.
        EXPECT_NEAR(view.centre.x, c.centre.x, 1e-9 * (1.0 + std::abs(c.centre.x))) << c.name;
        EXPECT_NEAR(view.centre.y, c.centre.y, 1e-9 * (1.0 + std::abs(c.centre.y))) << c.name;
    }
    EXPECT_EQ(fitViewTo(cases[0].bodies, {400, 0}).zoom, 1.0);
}

// The bodies span 1.006e8 by 1.005e8 including radii, nearly a square, so the area's shape decides
// which side limits the fit: height at 400 by 300 and 1000 by 100, width at 300 by 400.
TEST(TopDownViewTest, EveryFittedBodyIsDrawnInsideTheMargin) {
    const std::vector<ShownBody> bodies = {
        {{1.0e9, 2.0e9}, 1.0e5}, {{1.1e9, 2.0e9}, 5.0e5}, {{1.05e9, 1.9e9}, 0.0}};
    for (const ClientSize size : {client, ClientSize{300, 400}, ClientSize{1000, 100}}) {
        const TopDownView view = fitViewTo(bodies, size);
        for (const ShownBody& body : bodies) {
            // The leftmost, rightmost, lowest and highest points of the disc; if these four are
            // inside an upright rectangle, the whole disc is.
            for (const PlanePoint edge : {PlanePoint{body.centre.x - body.radius, body.centre.y},
                                          PlanePoint{body.centre.x + body.radius, body.centre.y},
                                          PlanePoint{body.centre.x, body.centre.y - body.radius},
                                          PlanePoint{body.centre.x, body.centre.y + body.radius}}) {
                const PixelPoint drawn = drawnAt(view, edge, size);
                // Filling four fifths of a side leaves a tenth free at either end. Edges on the
                // limiting side land right on that line, so the 1e-6 pixel absorbs rounding.
                EXPECT_GE(drawn.x, 0.1 * size.width - 1e-6) << size.width;
                EXPECT_LE(drawn.x, 0.9 * size.width + 1e-6) << size.width;
                EXPECT_GE(drawn.y, 0.1 * size.height - 1e-6) << size.width;
                EXPECT_LE(drawn.y, 0.9 * size.height + 1e-6) << size.width;
            }
        }
    }
}

}  // namespace
}  // namespace orbyx
