#include "sim/simulation_thread.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>

#include "model/body_arrays.h"

namespace orbyx {

namespace {

// A pause takes effect exactly where stopRequested is checked: before each frame, right
// after the wait for positionsTaken, and after each step. Returns true when the run is
// being closed.
bool holdThenCheckStop(WorkerThread& self, const RunChannel& channel) {
    self.pausePoint();
    return channel.stopRequested != 0;
}

// A time as the user reads it: six significant digits, whatever the locale.
std::string shownTime(double time) {
    char text[32];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, time, std::chars_format::general, 6);
    return std::string(text, end.ptr);
}

// Bodies are counted as the user added them, placed or read from a file: body 1 is the
// oldest, the last index of the arrays.
std::string bodyName(const IntegratorState& integrator, int index) {
    return "body " + std::to_string(integrator.n - index) + " of " + std::to_string(integrator.n);
}

RunFailure vanishedStep(const IntegratorState& integrator) {
    const int body = nextBody(integrator);
    return {"The time step of " + bodyName(integrator, body) +
            " fell below the precision of the time " + shownTime(integrator.bodyTime[body]) +
            "; the run was stopped."};
}

// Publishes one frame per timeStep and integrates up to the next frame time, until the run
// is closed (nothing is returned) or its integration cannot go on (the reason is).
std::optional<RunFailure> runFrames(WorkerThread& self, RunChannel& channel, const Settings& live,
                                    IntegratorState& integrator, BodyArrays& arrays,
                                    const FrameObserver& observer) {
    double frameTime = 0.0;
    while (!holdThenCheckStop(self, channel)) {
        channel.handshake.positionsTaken.wait();
        if (holdThenCheckStop(self, channel)) {
            return std::nullopt;
        }
        publishPositions(integrator, frameTime, arrays.bodyX, arrays.bodyY);
        if (observer) {
            observer(integrator, arrays, frameTime);
        }
        channel.handshake.positionsReady.set();

        frameTime = frameTime + live.timeStep;
        while (frameTime > integrator.simTime) {
            if (!stepOneBody(integrator)) {
                return vanishedStep(integrator);
            }
            if (holdThenCheckStop(self, channel)) {
                return std::nullopt;
            }
        }
    }
    return std::nullopt;
}

// A run that stopped by itself keeps its last frame, its arrays and the body list until it
// is closed: the wait ends once stopRequested is set (the close then sets positionsTaken).
void awaitClose(RunChannel& channel) {
    while (channel.stopRequested == 0) {
        channel.handshake.positionsTaken.wait();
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

    if (std::optional<RunFailure> failure =
            runFrames(self, channel, live, integrator, *arrays, observer)) {
        channel.recordFailure(std::move(*failure));
        awaitClose(channel);
    }

    channel.setSimulationRunning(false);
    clearBodies(bodies);
    releaseIntegrator(integrator);
    // Readers that still hold the arrays keep them alive; the last one releases them.
    channel.arrays.put(nullptr);
    arrays.reset();
}

}  // namespace orbyx
