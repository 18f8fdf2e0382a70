#include "builder/place_ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "builder/orbit_velocities.h"
#include "model/settings.h"

namespace orbyx {

namespace {
struct Offset {
    double dx;
    double dy;
};

// A value in [-1, 1] from one draw.
double drawUnit(RingRandom& random) {
    return 1.0 - 2.0 * nextRingRandom(random) / ringRandomMax;
}

// Rejection from the square of side 2 * rMax. An annulus so thin that it would take very
// long (equal radii leave almost no acceptable point) is drawn directly instead: a uniform
// angle and an area-uniform distance within [rMin, rMax], from the same sequence.
Offset drawRingOffset(RingRandom& random, double rMin, double rMax) {
    for (int draw = 0; draw < maxRingRejectionDraws; ++draw) {
        const double dx = drawUnit(random) * rMax;
        const double dy = drawUnit(random) * rMax;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d >= rMin && d <= rMax) {
            return {dx, dy};
        }
    }
    const double angle = 2.0 * std::numbers::pi * nextRingRandom(random) / (ringRandomMax + 1);
    const double area = static_cast<double>(nextRingRandom(random)) / ringRandomMax;
    const double r = std::sqrt(rMin * rMin + area * (rMax * rMax - rMin * rMin));
    const double d = std::min(std::max(r, rMin), rMax);
    return {d * std::cos(angle), d * std::sin(angle)};
}
}  // namespace

void placeRing(PlacementState& state, const Body& c, double rMin, double rMax) {
    const int count = settings.ringCount;
    for (int i = 0; i < count; ++i) {
        const Offset offset = drawRingOffset(state.ringRandom, rMin, rMax);
        const double x = c.x + offset.dx;
        const double y = c.y + offset.dy;
        // A point that is, or rounds onto, the centre has no finite orbit about it (radii
        // both 0): no body goes there.
        if (planeDistance(x, y, c) == 0.0) {
            continue;
        }
        Body* body = createBodyWithNewAttributes(state, x, y);
        circularVelocity(*body, c);
    }
}

}  // namespace orbyx
