#pragma once

#include <cstdint>

#include "model/body_arrays.h"

namespace orbyx {

// Receives every frame a run's SimulationThread publishes while it is in the run's slot, on
// the SimulationThread, once the frame has been handed to its consumer: frame numbers count
// from the run's frame 0, and the positions are the arrays' bodyX/bodyY as published.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual void framePublished(std::int64_t frame, double frameTime, const BodyArrays& arrays) = 0;
};

}  // namespace orbyx
