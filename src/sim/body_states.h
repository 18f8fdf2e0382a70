#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "model/body_arrays.h"
#include "platform/shared_slot.h"
#include "sim/integration_scheme.h"

namespace orbyx {

// Every body's position and velocity at one published frame, in array order, with who each
// body is: what the Bodies window shows during a run.
struct BodyStates {
    std::int64_t frame = 0;
    double time = 0.0;
    std::vector<BodyHandle> handles;
    std::vector<double> mass, x, y, vx, vy;
};

// Takes the states on the SimulationThread at frame 0, then at most four times a second (the
// readouts' pace), and at every frame a Step ends on, and puts them in a slot for the GUI.
class BodyStatesWriter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration takePeriod = std::chrono::milliseconds(250);

    explicit BodyStatesWriter(SharedSlot<const BodyStates>& slot) : slot_(slot) {}

    // Frame `frame` at frameTime is in the arrays' bodyX/bodyY; `stepEnds` when no frame after
    // it is published before the next Run or Step.
    void framePublished(const SchemeRun& scheme, const BodyArrays& arrays, std::int64_t frame,
                        double frameTime, bool stepEnds);

private:
    SharedSlot<const BodyStates>& slot_;
    Clock::time_point nextTake_{};
};

}  // namespace orbyx
