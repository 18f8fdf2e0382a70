#pragma once

#include "model/body_arrays.h"
#include "model/body_list.h"

namespace orbyx {

// The body of the BodyList whose stored position is nearest to (x, y); ties go to the
// newest. Returns the head (null for an empty list) when every body is 1e45 or more away.
Body* nearestBody(double x, double y);

// The index of the current position in arrays nearest to (x, y); ties go to the lowest
// index. Returns 0 when there are no bodies.
int nearestIndex(const BodyArrays& arrays, double x, double y);

}  // namespace orbyx
