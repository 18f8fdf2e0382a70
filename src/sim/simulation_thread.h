#pragma once

#include "platform/auto_reset_event.h"
#include "platform/worker_thread.h"

namespace orbyx {

// The two events that pace the SimulationThread and the frame's consumer.
struct FrameHandshake {
    AutoResetEvent positionsTaken{true};
    AutoResetEvent positionsReady{false};
};

// The SimulationThread procedure, run as the body of a WorkerThread: builds the run from the
// BodyList, then publishes one frame per timeStep through the handshake until stopRequested
// is seen, and ends by emptying the BodyList. Pauses only at self.pausePoint() before each
// frame and after each step.
void runSimulation(WorkerThread& self, FrameHandshake& handshake);

}  // namespace orbyx
