/*
 * Copies the bodies of a published frame into a fresh BodyStates, at a limited rate, and hands it
 * over through the slot once it is filled.
 */
#include "sim/body_states.h"

#include <memory>

namespace orbyx {

void BodyStatesWriter::framePublished(const SchemeRun& scheme, const BodyArrays& arrays,
                                      std::int64_t frame, double frameTime, bool stepEnds) {
    const Clock::time_point now = Clock::now();
    if (frame != 0 && !stepEnds && now < nextTake_) {
        return;
    }
    // Takes forced by a Step's end restart the period too: one 100 ms after the last puts the next
    // timed take at 350 ms.
    nextTake_ = now + takePeriod;
    auto states = std::make_shared<BodyStates>();
    const auto n = static_cast<std::size_t>(arrays.n);
    states->frame = frame;
    states->time = frameTime;
    states->handles.assign(arrays.bodyHandle, arrays.bodyHandle + n);
    states->mass.assign(arrays.bodyMass, arrays.bodyMass + n);
    states->x.resize(n);
    states->y.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        states->x[i] = loadRelaxed(arrays.bodyX[i]);
        states->y[i] = loadRelaxed(arrays.bodyY[i]);
    }
    states->vx.resize(n);
    states->vy.resize(n);
    // Asked for at frameTime, so that velocities and positions belong to the same moment.
    scheme.velocitiesAt(frameTime, states->vx.data(), states->vy.data());
    slot_.put(std::move(states));
}

}  // namespace orbyx
