#include "sim/simulation_thread.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/body_arrays.h"
#include "sim/run_statistics.h"

namespace orbyx {

namespace {

// A pause takes effect exactly where stopRequested is checked: before each frame, right
// after the wait for positionsTaken, and after each step. Returns true when the run is
// being closed.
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

// The most steps a frame may take: past it the steps of a body could no longer move its
// time (t + dt == t) before the frame is reached, so the frame can never be had.
constexpr double countableSteps = 9007199254740992.0;  // 2^53

// The next frame's time, or why it cannot be had. A time step that is not positive (0,
// negative or not a number) holds the frame time, so the same frame is published again; a
// positive one must move the frame time, to a time the bodies can reach in countable steps
// (unless their steps have vanished already, which is what is then reported).
std::optional<RunFailure> advanceFrameTime(const IntegratorState& integrator, double& frameTime,
                                           double timeStep) {
    if (!(timeStep > 0.0)) {
        return std::nullopt;
    }
    const double next = frameTime + timeStep;
    if (next == frameTime) {
        return RunFailure{"The time step " + shownTime(timeStep) +
                          " is too small: it is below the precision of the frame time " +
                          shownTime(frameTime) + "; the run was stopped."};
    }
    if (!(stepsToReach(integrator, next) <= countableSteps)) {
        // Steps that have collapsed are the cause, not the time step.
        if (nextStepVanishes(integrator)) {
            return vanishedStep(integrator);
        }
        return RunFailure{"The time step " + shownTime(timeStep) +
                          " is too large: the frame after the time " + shownTime(frameTime) +
                          " would take more steps than can be counted; the run was stopped."};
    }
    frameTime = next;
    return std::nullopt;
}

// Publishes one frame per timeStep and integrates up to the next frame time, until the run
// is closed (nothing is returned) or its integration cannot go on (the reason is).
std::optional<RunFailure> runFrames(WorkerThread& self, RunChannel& channel, const Settings& live,
                                    IntegratorState& integrator, BodyArrays& arrays,
                                    const FrameObserver& observer) {
    RunStatisticsWriter statistics(channel.statistics, integrator.n);
    double frameTime = 0.0;
    for (std::int64_t frame = 0; !holdThenCheckStop(self, channel); ++frame) {
        channel.handshake.positionsTaken.wait();
        if (holdThenCheckStop(self, channel)) {
            return std::nullopt;
        }
        publishPositions(integrator, frameTime, arrays.bodyX, arrays.bodyY);
        if (observer) {
            observer(integrator, arrays, frameTime);
        }
        channel.handshake.positionsReady.set();
        reportFrame(channel, statistics, integrator, arrays, frame, frameTime);

        if (std::optional<RunFailure> failure =
                advanceFrameTime(integrator, frameTime, live.timeStep)) {
            return failure;
        }
        while (frameTime > integrator.simTime) {
            if (!stepOneBody(integrator)) {
                return vanishedStep(integrator);
            }
            statistics.stepTaken(integrator);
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
    startIntegrator(integrator, live.threads);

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
