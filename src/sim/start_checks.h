#pragma once

#include <optional>

#include "sim/run_failure.h"

namespace orbyx {

struct BodyArrays;
struct BodyList;
class SchemeRun;

// Why a system cannot be run at all, found after its scheme has started and before frame 0:
// a body's kinetic energy, a pair's attraction (their distance, masses and the softening) or
// the total energy that is not a finite number, or a start whose forces are not finite (the
// scheme's positions or velocities at time 0). Names the first body or pair at fault, as
// the user counts them (the older body of a pair first). `bodies` is the list the arrays were built
// from; O(n^2).
std::optional<RunFailure> checkStart(const SchemeRun& scheme, const BodyArrays& arrays,
                                     const BodyList& bodies, double softening);

// Why a frame about to be published cannot be: a position that is not a finite number.
std::optional<RunFailure> checkFrame(const BodyArrays& arrays, double time);

}  // namespace orbyx
