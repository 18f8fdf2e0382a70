#include "sim/simulation_thread.h"

#include <cstdint>
#include <memory>

#include "model/body_arrays.h"
#include "sim/run_statistics.h"

namespace orbyx {

namespace {

// A pause takes effect exactly where stopRequested is checked: before each frame and after
// each step. Returns true when the run is being closed.
bool holdThenCheckStop(WorkerThread& self, const RunChannel& channel) {
    self.pausePoint();
    return channel.stopRequested != 0;
}

// What the thread does with a frame once its consumer has it: the run's statistics and the
// channel's frame sink. The arrays are not written again before the next hand-over, so this
// runs while the consumer reads the same frame.
void reportFrame(RunChannel& channel, RunStatisticsWriter& statistics,
                 const IntegratorState& integrator, const BodyArrays& arrays, std::int64_t frame,
                 double frameTime) {
    statistics.framePublished(integrator, arrays, frame, frameTime);
    if (const std::shared_ptr<FrameSink> sink = channel.frameSink.take()) {
        sink->framePublished(frame, frameTime, arrays);
    }
}

// Publishes one frame per timeStep and integrates up to the next frame time, until the run
// is closed.
void runFrames(WorkerThread& self, RunChannel& channel, const Settings& live,
               IntegratorState& integrator, BodyArrays& arrays, const FrameObserver& observer) {
    RunStatisticsWriter statistics(channel.statistics, integrator.n);
    double frameTime = 0.0;
    for (std::int64_t frame = 0; !holdThenCheckStop(self, channel); ++frame) {
        channel.handshake.positionsTaken.wait();
        if (channel.stopRequested != 0) {
            return;
        }
        publishPositions(integrator, frameTime, arrays.bodyX, arrays.bodyY);
        if (observer) {
            observer(integrator, arrays, frameTime);
        }
        channel.handshake.positionsReady.set();
        reportFrame(channel, statistics, integrator, arrays, frame, frameTime);

        frameTime = frameTime + live.timeStep;
        while (frameTime > integrator.simTime) {
            stepOneBody(integrator);
            statistics.stepTaken(integrator);
            if (holdThenCheckStop(self, channel)) {
                return;
            }
        }
    }
}

}  // namespace

void runSimulation(WorkerThread& self, RunChannel& channel, BodyList& bodies, const Settings& live,
                   const FrameObserver& observer) {
    if (bodies.bodyCount == 0) {
        return;
    }
    std::shared_ptr<BodyArrays> arrays = buildBodyArrays(bodies, live.starsLight != 0);
    IntegratorState integrator;
    prepareIntegrator(integrator, *arrays, bodies, live);
    channel.arrays.put(arrays);
    channel.setSimulationRunning(true);
    startIntegrator(integrator);

    runFrames(self, channel, live, integrator, *arrays, observer);

    channel.setSimulationRunning(false);
    clearBodies(bodies);
    releaseIntegrator(integrator);
    // Readers that still hold the arrays keep them alive; the last one releases them.
    channel.arrays.put(nullptr);
    arrays.reset();
}

}  // namespace orbyx
