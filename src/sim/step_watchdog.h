#pragma once

#include <cstdint>
#include <optional>

#include "sim/run_failure.h"

namespace orbyx {

struct BodyArrays;
class SchemeRun;

// The most body steps one frame may take: a frame that needs more cannot be had in reasonable
// time, whatever the machine, so the run is stopped instead of spinning at no frames a second.
// A fixed count (at least 10^8, 10^4 for each body of a large system), so that a headless
// run ends alike everywhere.
double frameStepLimit(int bodyCount);

// How often, in body steps, an advance checks that its frame is still within the limit.
inline constexpr std::int64_t watchdogCheckSteps = std::int64_t{1} << 20;

// Why the frame at `nextFrame`, after the frame at `frameTime`, cannot be reached: the steps
// taken towards it and the steps the bodies still need at their present steps are more than
// frameStepLimit. A step that has vanished is reported as such; otherwise the cause is named:
// the time step when a frame of the default time step would take a thousandth of the limit
// at most, else the
// bodies' steps that a huge mass or bodies very close together have made too short (the
// heaviest body of `arrays` and the closest pair at the scheme's present time are named).
std::optional<RunFailure> checkStepsToFrame(const SchemeRun& scheme, const BodyArrays& arrays,
                                            double frameTime, double nextFrame, double stepsTaken);

}  // namespace orbyx
