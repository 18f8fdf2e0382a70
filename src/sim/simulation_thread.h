#pragma once

#include <functional>

#include "model/body_list.h"
#include "model/settings.h"
#include "platform/worker_thread.h"
#include "sim/integration_scheme.h"
#include "sim/run_channel.h"

namespace orbyx {

// Called on the SimulationThread for every frame inside the handshake: after the frame's
// positions are in the arrays' bodyX/bodyY and before positionsReady is set.
using FrameObserver =
    std::function<void(const SchemeRun& scheme, const BodyArrays& arrays, double frameTime)>;

// The SimulationThread procedure, run as the body of a WorkerThread: builds the run from
// `bodies`, then publishes one frame per timeStep of `live` through the channel's handshake
// until its stopRequested is seen, and ends by emptying `bodies`. The settings are read
// afresh at every use. Pauses only at self.pausePoint() before each frame, right after the
// wait for positionsTaken and after each step. The observer, when given, sees every
// published frame (the headless mode records the scheme's own clock and velocities
// through it). A time step that is not positive publishes the same frame again. When the
// integration cannot go on (a step below the rounding of its body's time, or a time step
// that cannot take the frame time on) the run stops by itself: no further frame is
// published, the channel records why, and the thread keeps the last frame, the arrays and
// `bodies` until stopRequested is seen. The run integrates with the scheme of the table row
// live.integrator and live.threads threads, both read when it starts.
void runSimulation(WorkerThread& self, RunChannel& channel, BodyList& bodies, const Settings& live,
                   const FrameObserver& observer = {});

}  // namespace orbyx
