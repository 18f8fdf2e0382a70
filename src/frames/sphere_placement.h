#pragma once

#include <array>

namespace orbyx {

// The perspective (as gluPerspective or glFrustum sets it) and the viewport a sphere is
// drawn with: x_ndc = xScale * x / -z - xShift, the same for y, and window pixels from the
// viewport's corner and size.
struct ScreenProjection {
    double xScale = 1.0;
    double yScale = 1.0;
    double xShift = 0.0;
    double yShift = 0.0;
    // Clip-space depth and w of an eye-space point: z_clip = depthScale * z + depthOffset,
    // w = -z.
    double depthScale = -1.0;
    double depthOffset = 0.0;
    double viewportX = 0.0;
    double viewportY = 0.0;
    double viewportWidth = 1.0;
    double viewportHeight = 1.0;
};

// How the Fast drawing gives a sphere its pixels: not at all (it shows none: the eye is
// inside it, or it lies behind the eye or off the viewport), as a square sprite (one point
// of the given side in pixels, centred at (x, y) in normalized device coordinates, which
// holds every pixel of its silhouette), or as a quad facing the eye, which the clipper cuts
// (the sphere reaches to or behind the eye plane, its centre lies outside the viewport or
// the depth range, which would drop a point, or its sprite would pass `largestSprite`).
struct SpherePlacement {
    enum class Kind { Hidden, Sprite, Quad };
    Kind kind = Kind::Quad;
    float x = 0.0f;
    float y = 0.0f;
    float side = 0.0f;
};

// Where the sphere of `radius` about `eyeCentre` (eye coordinates, looking down -z) shows.
SpherePlacement placeSphere(const std::array<double, 3>& eyeCentre, double radius,
                            const ScreenProjection& screen, double largestSprite);

}  // namespace orbyx
