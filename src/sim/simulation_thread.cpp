#include "sim/simulation_thread.h"

#include <memory>

#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/run_flags.h"
#include "model/settings.h"

namespace orbyx {

namespace {

// A pause takes effect exactly where stopRequested is checked: before each frame and after
// each step. Returns true when the run is being closed.
bool holdThenCheckStop(WorkerThread& self) {
    self.pausePoint();
    return runFlags.stopRequested != 0;
}

// Publishes one frame per timeStep and integrates up to the next frame time, until the run
// is closed.
void runFrames(WorkerThread& self, FrameHandshake& handshake, IntegratorState& integrator,
               BodyArrays& arrays, const FrameObserver& observer) {
    double frameTime = 0.0;
    while (!holdThenCheckStop(self)) {
        handshake.positionsTaken.wait();
        if (runFlags.stopRequested != 0) {
            return;
        }
        publishPositions(integrator, frameTime, arrays.bodyX, arrays.bodyY);
        if (observer) {
            observer(integrator, frameTime);
        }
        handshake.positionsReady.set();

        frameTime = frameTime + settings.timeStep;
        while (frameTime > integrator.simTime) {
            stepOneBody(integrator);
            if (holdThenCheckStop(self)) {
                return;
            }
        }
    }
}

}  // namespace

void runSimulation(WorkerThread& self, FrameHandshake& handshake) {
    runSimulation(self, handshake, FrameObserver{});
}

void runSimulation(WorkerThread& self, FrameHandshake& handshake, const FrameObserver& observer) {
    if (bodyList.bodyCount == 0) {
        return;
    }
    std::shared_ptr<BodyArrays> arrays = buildBodyArrays();
    IntegratorState integrator;
    prepareIntegrator(integrator, *arrays);
    publishBodyArrays(arrays);
    setSimulationRunning(true);
    startIntegrator(integrator, settings.threads);

    runFrames(self, handshake, integrator, *arrays, observer);

    setSimulationRunning(false);
    clearBodies();
    releaseIntegrator(integrator);
    // Readers that still hold the arrays keep them alive; the last one releases them.
    publishBodyArrays(nullptr);
    arrays.reset();
}

}  // namespace orbyx
