#include "frames/sphere_placement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orbyx {

namespace {

// A sprite is this much wider than the silhouette's box, and a tenth of a pixel more, so that
// rounding in the shaders never leaves a pixel of the silhouette outside it.
constexpr double spriteSlack = 1.01;
constexpr double spriteMarginPixels = 0.1;

// The range of u = a / depth over a sphere whose centre lies `across` along a screen axis
// and `depth` (> radius) in front of the eye: the two planes through the other screen axis
// that touch it, (a - u depth)^2 = radius^2 (1 + u^2).
std::pair<double, double> tangentRange(double across, double depth, double radius) {
    const double root = radius * std::sqrt(across * across + depth * depth - radius * radius);
    const double denominator = depth * depth - radius * radius;
    return {(across * depth - root) / denominator, (across * depth + root) / denominator};
}

}  // namespace

SpherePlacement placeSphere(const std::array<double, 3>& eyeCentre, double radius,
                            const ScreenProjection& screen, double largestSprite) {
    using Kind = SpherePlacement::Kind;
    const auto [x, y, z] = eyeCentre;
    const double depth = -z;
    if (x * x + y * y + z * z <= radius * radius || depth + radius <= 0.0) {
        return {Kind::Hidden};
    }
    if (depth <= radius) {
        return {Kind::Quad};
    }
    const auto [uLow, uHigh] = tangentRange(x, depth, radius);
    const auto [vLow, vHigh] = tangentRange(y, depth, radius);
    const double halfWidth = screen.viewportWidth / 2.0;
    const double halfHeight = screen.viewportHeight / 2.0;
    const auto column = [&](double u) {
        return screen.viewportX + (1.0 + screen.xScale * u - screen.xShift) * halfWidth;
    };
    const auto row = [&](double v) {
        return screen.viewportY + (1.0 + screen.yScale * v - screen.yShift) * halfHeight;
    };
    const double left = std::min(column(uLow), column(uHigh));
    const double right = std::max(column(uLow), column(uHigh));
    const double bottom = std::min(row(vLow), row(vHigh));
    const double top = std::max(row(vLow), row(vHigh));
    if (right <= screen.viewportX || left >= screen.viewportX + screen.viewportWidth ||
        top <= screen.viewportY || bottom >= screen.viewportY + screen.viewportHeight) {
        return {Kind::Hidden};
    }
    const double centreX = ((left + right) / 2.0 - screen.viewportX) / halfWidth - 1.0;
    const double centreY = ((bottom + top) / 2.0 - screen.viewportY) / halfHeight - 1.0;
    const double centreDepth = (screen.depthScale * z + screen.depthOffset) / depth;
    const double side = std::max(right - left, top - bottom) * spriteSlack + spriteMarginPixels;
    if (std::abs(centreX) >= 1.0 || std::abs(centreY) >= 1.0 || std::abs(centreDepth) >= 1.0 ||
        side > largestSprite) {
        return {Kind::Quad};
    }
    return {Kind::Sprite, static_cast<float>(centreX), static_cast<float>(centreY),
            static_cast<float>(side)};
}

}  // namespace orbyx
