#pragma once

#include "builder/placement_state.h"
#include "model/body_list.h"

namespace orbyx {

// Rejection draws tried for one ring body before it is drawn directly on the annulus.
inline constexpr int maxRingRejectionDraws = 1000;

// The most bodies one ring placement creates: placed at once, and a view of them still draws
// several frames a second. The page that sets ringCount stores a larger count as this.
inline constexpr int maxRingCount = 10000;

// Places ringCount bodies (Settings) with the state's attributes, uniformly over the annulus
// rMin <= d <= rMax about c (rMin <= rMax), each on a circular orbit about c. Ring bodies are
// never stars and do not become lastPlaced. The positions come from the state's ringRandom.
void placeRing(PlacementState& state, const Body& c, double rMin, double rMax);

}  // namespace orbyx
