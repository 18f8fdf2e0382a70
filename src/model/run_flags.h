#pragma once

#include <atomic>

#include "platform/relaxed_atomic.h"

namespace orbyx {

// Flags of the current run, shared by every thread without a lock.
struct RunFlags {
    RelaxedAtomic<int> stopRequested{0};        // the run is being closed
    RelaxedAtomic<int> runStarted{0};           // a Run was accepted in this run
    RelaxedAtomic<int> renderWindowReady{0};    // the RenderWindow finished its creation
    RelaxedAtomic<int> interactWindowReady{0};  // the InteractWindow finished its creation
};

extern RunFlags runFlags;

// Set by the SimulationThread once the run's arrays are complete (release), cleared when it
// ends. Readers that then touch the arrays read it with acquire.
void setSimulationRunning(bool running);
bool simulationRunning();

}  // namespace orbyx
