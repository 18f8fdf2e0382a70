#include "sim/simulation_thread.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/body_arrays.h"
#include "platform/message.h"
#include "sim/body_merge.h"
#include "sim/integration_schemes.h"
#include "sim/run_statistics.h"
#include "sim/start_checks.h"
#include "sim/step_watchdog.h"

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
void reportFrame(RunChannel& channel, RunStatisticsWriter& statistics, const SchemeRun& scheme,
                 const BodyArrays& arrays, std::int64_t frame, double frameTime) {
    statistics.framePublished(scheme, arrays, frame, frameTime);
    if (const std::shared_ptr<FrameSink> sink = channel.frameSink.take()) {
        sink->framePublished(frame, frameTime, arrays);
    }
}

// The next frame's time, or why it cannot be had. A time step that is not positive (0,
// negative or not a number) holds the frame time, so the same frame is published again; a
// positive one must move the frame time, to a time the bodies can reach within the step
// limit of a frame (see checkStepsToFrame).
std::optional<RunFailure> advanceFrameTime(const SchemeRun& scheme, const BodyArrays& arrays,
                                           double& frameTime, double timeStep) {
    if (!(timeStep > 0.0)) {
        return std::nullopt;
    }
    const double next = frameTime + timeStep;
    if (next == frameTime) {
        return RunFailure{
            messageText({ORBYX_TRANSLATABLE("orbyx",
                                            "The time step %1 is too small: it is below the "
                                            "precision of the frame time %2; the run was stopped."),
                         {shownTime(timeStep), shownTime(frameTime)}})};
    }
    if (std::optional<RunFailure> failure =
            checkStepsToFrame(scheme, arrays, frameTime, next, 0.0)) {
        return failure;
    }
    frameTime = next;
    return std::nullopt;
}

// Merges the close pair the scheme's latest step found, from every body's state at the
// scheme's time, and hands the scheme the run's new arrays (held in `arrays` from then on).
// The scratch holds the state and is as long as the run's first arrays.
std::optional<RunFailure> mergeClosePair(SchemeRun& scheme, std::shared_ptr<BodyArrays>& arrays,
                                         const ClosePair& pair, const Settings& live,
                                         std::vector<double> (&scratch)[4]) {
    const double t = scheme.time();
    scheme.publishPositions(t, scratch[0].data(), scratch[1].data());
    scheme.velocitiesAt(t, scratch[2].data(), scratch[3].data());
    MergedRun merged = mergeBodies(*arrays, scratch[0].data(), scratch[1].data(), scratch[2].data(),
                                   scratch[3].data(), pair.a, pair.b, live.softening);
    std::optional<RunFailure> failure = scheme.bodiesChanged(BodiesChange{
        *merged.arrays, t, merged.x.data(), merged.y.data(), merged.vx.data(), merged.vy.data()});
    arrays = std::move(merged.arrays);
    return failure;
}

// A Step allows the frames up to lastFrameAllowed: before a later one the thread holds itself,
// right after its consumer took the frame before, and tells the run. Returns true when the run
// is being closed.
bool holdAtFrameLimit(WorkerThread& self, RunChannel& channel, std::int64_t frame) {
    for (std::int64_t limit = channel.lastFrameAllowed; limit >= 0 && frame > limit;
         limit = channel.lastFrameAllowed) {
        self.pause();
        if (channel.frameLimitNotice) {
            channel.frameLimitNotice(limit);
        }
        if (holdThenCheckStop(self, channel)) {
            return true;
        }
    }
    return false;
}

// Publishes one frame per timeStep and integrates up to the next frame time, until the run
// is closed (nothing is returned) or its integration cannot go on (the reason is). Bodies
// that come within the merge distance merge after the step that found them; the new arrays
// take the old ones' place in the channel at the next frame, inside the handshake.
std::optional<RunFailure> runFrames(WorkerThread& self, RunChannel& channel, const Settings& live,
                                    SchemeRun& scheme, std::shared_ptr<BodyArrays>& runArrays,
                                    const FrameObserver& observer) {
    RunStatisticsWriter statistics(channel.statistics, scheme.bodyCount(), live);
    const auto n = static_cast<std::size_t>(runArrays->n);
    std::vector<double> scratch[4] = {std::vector<double>(n), std::vector<double>(n),
                                      std::vector<double>(n), std::vector<double>(n)};
    bool arraysChanged = false;
    std::optional<RunFailure> mergeFailure;
    BodyStatesWriter bodyStates(channel.bodyStates);
    double frameTime = 0.0;
    double previousFrameTime = 0.0;
    // The watchdog: every watchdogCheckSteps body steps, the frame being reached must still
    // be within the step limit, counting the steps taken towards it.
    std::int64_t frameStartSteps = 0;
    std::int64_t nextWatch = watchdogCheckSteps;
    std::optional<RunFailure> tooManySteps;
    const StepCheck afterStep = [&] {
        statistics.stepTaken(scheme);
        if (scheme.stepCount() >= nextWatch) {
            nextWatch = scheme.stepCount() + watchdogCheckSteps;
            tooManySteps =
                checkStepsToFrame(scheme, *runArrays, previousFrameTime, frameTime,
                                  static_cast<double>(scheme.stepCount() - frameStartSteps));
            if (tooManySteps) {
                return true;
            }
        }
        if (const std::optional<ClosePair> pair = scheme.closePair()) {
            mergeFailure = mergeClosePair(scheme, runArrays, *pair, live, scratch);
            arraysChanged = true;
            if (mergeFailure) {
                return true;
            }
        }
        return holdThenCheckStop(self, channel);
    };
    for (std::int64_t frame = 0; !holdThenCheckStop(self, channel); ++frame) {
        channel.handshake.positionsTaken.wait();
        if (holdThenCheckStop(self, channel) || holdAtFrameLimit(self, channel, frame)) {
            return std::nullopt;
        }
        if (arraysChanged) {
            channel.arrays.put(runArrays);
            arraysChanged = false;
        }
        BodyArrays& arrays = *runArrays;
        scheme.publishPositions(frameTime, arrays.bodyX, arrays.bodyY);
        // No frame with a position that is not a finite number is handed over.
        if (std::optional<RunFailure> failure = checkFrame(arrays, frameTime)) {
            return failure;
        }
        if (observer) {
            observer(scheme, arrays, frameTime);
        }
        channel.framesPublished = frame + 1;
        channel.handshake.positionsReady.set();
        reportFrame(channel, statistics, scheme, arrays, frame, frameTime);
        bodyStates.framePublished(scheme, arrays, frame, frameTime,
                                  frame == channel.lastFrameAllowed);

        previousFrameTime = frameTime;
        if (std::optional<RunFailure> failure =
                advanceFrameTime(scheme, arrays, frameTime, live.timeStep)) {
            return failure;
        }
        frameStartSteps = scheme.stepCount();
        Advance advance = scheme.advanceTo(frameTime, afterStep);
        if (mergeFailure) {
            return mergeFailure;
        }
        if (advance.end == AdvanceEnd::Failed) {
            return std::move(advance.failure);
        }
        if (advance.end == AdvanceEnd::Stopped) {
            return tooManySteps;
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
    const IntegrationScheme& chosen = schemeAt(live.integrator);
    channel.statistics.scheme = &chosen;
    std::unique_ptr<SchemeRun> scheme = chosen.create(SchemeInput{*arrays, bodies, live});
    channel.arrays.put(arrays);
    channel.setSimulationRunning(true);

    std::optional<RunFailure> failure = scheme->start(live.threads);
    // Whatever the scheme, a system whose start is not finite is refused before frame 0.
    if (!failure) {
        failure = checkStart(*scheme, *arrays, bodies, live.softening);
    }
    if (!failure) {
        failure = runFrames(self, channel, live, *scheme, arrays, observer);
    }
    if (failure) {
        channel.recordFailure(std::move(*failure));
        awaitClose(channel);
    }

    channel.setSimulationRunning(false);
    clearBodies(bodies);
    scheme.reset();
    // Readers that still hold the arrays keep them alive; the last one releases them.
    channel.arrays.put(nullptr);
    arrays.reset();
}

}  // namespace orbyx
