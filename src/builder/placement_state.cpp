/*
 * Supplies the repeatable ring sequence and creates bodies from the current attributes.
 */
#include "builder/placement_state.h"

namespace orbyx {

int nextRingRandom(RingRandom& random) {
    // Unsigned arithmetic wraps as the sequence needs. From state 1 it gives 2745024, so the first
    // result is 41.
    random.state = random.state * 214013u + 2531011u;
    return static_cast<int>((random.state >> 16) & 0x7fffu);
}

Body* createBodyWithNewAttributes(const PlacementState& state, double x, double y) {
    return createBody(nullptr, x, y, state.newRadius, state.newColour, state.newMass,
                      state.newColourIndex);
}

}  // namespace orbyx
