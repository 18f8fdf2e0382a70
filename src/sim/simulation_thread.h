#pragma once

#include <functional>

#include "platform/auto_reset_event.h"
#include "platform/worker_thread.h"
#include "sim/integrator.h"

namespace orbyx {

// The two events that pace the SimulationThread and the frame's consumer.
struct FrameHandshake {
    AutoResetEvent positionsTaken{true};
    AutoResetEvent positionsReady{false};
};

// Called on the SimulationThread for every frame inside the handshake: after the frame's
// positions are in bodyX/bodyY and before positionsReady is set.
using FrameObserver = std::function<void(const IntegratorState& integrator, double frameTime)>;

// The SimulationThread procedure, run as the body of a WorkerThread: builds the run from the
// BodyList, then publishes one frame per timeStep through the handshake until stopRequested
// is seen, and ends by emptying the BodyList. Pauses only at self.pausePoint() before each
// frame and after each step.
void runSimulation(WorkerThread& self, FrameHandshake& handshake);

// The same, with an observer of every published frame (the headless mode records the
// integrator's own clock and velocities through it).
void runSimulation(WorkerThread& self, FrameHandshake& handshake, const FrameObserver& observer);

}  // namespace orbyx
