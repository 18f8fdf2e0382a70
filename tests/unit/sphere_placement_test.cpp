// Where the Fast drawing puts a sphere's pixels: a sprite holds the whole silhouette, and a
// sphere a point would lose or misdraw is a quad or not drawn at all.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "frames/sphere_placement.h"

namespace orbyx {

namespace {

constexpr double largestSprite = 255.0;

// gluPerspective(70, 4 / 3, 0.1, 50) in a 640 x 480 viewport at (0, 0).
ScreenProjection defaultScreen() {
    const double nearPlane = 0.1;
    const double farPlane = 50.0;
    const double focal = 1.0 / std::tan(35.0 * std::numbers::pi / 180.0);
    ScreenProjection screen;
    screen.xScale = focal * 0.75;
    screen.yScale = focal;
    screen.depthScale = (farPlane + nearPlane) / (nearPlane - farPlane);
    screen.depthOffset = 2.0 * farPlane * nearPlane / (nearPlane - farPlane);
    screen.viewportWidth = 640.0;
    screen.viewportHeight = 480.0;
    return screen;
}

// The window pixel position of an eye-space point.
std::array<double, 2> pixelOf(const std::array<double, 3>& point, const ScreenProjection& screen) {
    return {(1.0 + screen.xScale * point[0] / -point[2]) * screen.viewportWidth / 2.0,
            (1.0 + screen.yScale * point[1] / -point[2]) * screen.viewportHeight / 2.0};
}

struct PlacedCase {
    const char* name;
    std::array<double, 3> centre;
    double radius;
};

}  // namespace

// On and off the axis, near and far: every point of the silhouette (where rays from the eye
// touch the sphere) lies inside the sprite, and the sprite is no more than a pixel and a few
// percent wider than the silhouette.
TEST(SpherePlacementTest, ASpriteHoldsTheWholeSilhouetteAndLittleMore) {
    const ScreenProjection screen = defaultScreen();
    const PlacedCase cases[] = {
        {"ahead", {0.0, 0.0, -15.0}, 1.0},
        {"small and far", {2.0, -1.0, -45.0}, 0.05},
        {"towards a corner", {9.0, 6.5, -15.0}, 0.8},
        {"near and to the side", {-1.2, 0.4, -2.0}, 0.3},
    };
    for (const PlacedCase& sphere : cases) {
        SCOPED_TRACE(sphere.name);
        const SpherePlacement placed =
            placeSphere(sphere.centre, sphere.radius, screen, largestSprite);
        ASSERT_EQ(placed.kind, SpherePlacement::Kind::Sprite);
        const double spriteX = (placed.x + 1.0) * screen.viewportWidth / 2.0;
        const double spriteY = (placed.y + 1.0) * screen.viewportHeight / 2.0;
        const double half = placed.side / 2.0;
        // Tangent points: from the centre, a radius at right angles to the line of sight
        // (tilted towards the eye so that the ray from the eye touches the sphere there).
        const auto& c = sphere.centre;
        const double distance = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        const std::array<double, 3> axis = {c[0] / distance, c[1] / distance, c[2] / distance};
        std::array<double, 3> across = {axis[2], 0.0, -axis[0]};
        const double acrossLength = std::hypot(across[0], across[2]);
        across = {across[0] / acrossLength, 0.0, across[2] / acrossLength};
        const std::array<double, 3> up = {axis[1] * across[2] - axis[2] * across[1],
                                          axis[2] * across[0] - axis[0] * across[2],
                                          axis[0] * across[1] - axis[1] * across[0]};
        const double sine = sphere.radius / distance;
        const double cosine = std::sqrt(1.0 - sine * sine);
        double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
        for (int step = 0; step < 360; ++step) {
            const double angle = step * std::numbers::pi / 180.0;
            std::array<double, 3> point{};
            for (int e = 0; e < 3; ++e) {
                const double outward = std::cos(angle) * across[e] + std::sin(angle) * up[e];
                point[e] = c[e] + sphere.radius * (cosine * outward - sine * axis[e]);
            }
            const auto [x, y] = pixelOf(point, screen);
            EXPECT_LE(std::abs(x - spriteX), half) << "at " << step << " degrees";
            EXPECT_LE(std::abs(y - spriteY), half) << "at " << step << " degrees";
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
        EXPECT_LE(placed.side, std::max(right - left, top - bottom) * 1.03 + 0.2);
    }
}

// What a point would lose (its centre off the viewport or the depth range, a size past the
// largest point) or misdraw (a sphere reaching the eye plane) is a quad; what shows no
// pixel is not drawn.
TEST(SpherePlacementTest, SpheresNoSpriteCanDrawAreQuadsOrHidden) {
    using Kind = SpherePlacement::Kind;
    const ScreenProjection screen = defaultScreen();
    // The left edge of the view at depth 15 is x = -15 tan(35 deg) / 0.75, about -14.0.
    const struct {
        PlacedCase sphere;
        Kind kind;
    } cases[] = {
        {{"the eye inside it", {0.2, 0.0, -0.5}, 1.0}, Kind::Hidden},
        {{"wholly behind the eye", {0.0, 0.0, 3.0}, 1.0}, Kind::Hidden},
        {{"wholly left of the view", {-16.0, 0.0, -15.0}, 1.0}, Kind::Hidden},
        {{"reaching the eye plane", {3.0, 0.0, -0.5}, 1.0}, Kind::Quad},
        {{"cut by the view's left edge, centre outside", {-14.5, 0.0, -15.0}, 1.0}, Kind::Quad},
        {{"centre beyond the far plane", {0.0, 0.0, -50.5}, 1.0}, Kind::Quad},
        {{"too big for a point", {0.0, 0.0, -3.0}, 1.5}, Kind::Quad},
        {{"cut by the view's left edge, centre inside", {-13.5, 0.0, -15.0}, 1.0}, Kind::Sprite},
    };
    for (const auto& [sphere, kind] : cases) {
        SCOPED_TRACE(sphere.name);
        EXPECT_EQ(placeSphere(sphere.centre, sphere.radius, screen, largestSprite).kind, kind);
    }
}

}  // namespace orbyx
