#include "headless/headless_runner.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "headless/frame_csv.h"
#include "headless/headless_options.h"
#include "headless/headless_outputs.h"
#include "headless/progress_line.h"
#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "platform/c_locale.h"
#include "platform/message.h"
#include "platform/worker_thread.h"
#include "scenario/scenario_file.h"
#include "sim/run.h"
#include "sim/simulation_thread.h"
#include "sim/system_energy.h"

namespace orbyx {

namespace {

// The outputs a failed write names, in "writing %1 failed: %2".
constexpr const char* framesOutput = ORBYX_TRANSLATABLE("orbyx", "the frames");
constexpr const char* energyOutput = ORBYX_TRANSLATABLE("orbyx", "the energy errors");

using namespace std::chrono_literals;

struct HeadlessSummary {
    int bodies = 0;
    int frames = 0;
    std::int64_t steps = 0;
    double simulatedTime = 0.0;
    double wallSeconds = 0.0;
    double relativeEnergyError = std::nan("");
    std::int64_t merges = 0;  // bodies merged into others, as the last frame's arrays tell
    // Why the run stopped by itself before all the frames asked for were published.
    std::shared_ptr<const RunFailure> failure;
    bool threadRefused = false;  // the system gave the run no SimulationThread
    // The first write that failed, which stopped the run at once: which output and its errno.
    const char* failedOutput = nullptr;  // framesOutput or energyOutput
    int writeError = 0;
};

// Where the energy rows go and how often: every `every` frames from frame 0; 0 writes none.
struct EnergyRows {
    std::FILE* file = nullptr;
    int every = 0;
};

// What the observer hands the consumer with each frame, inside the handshake.
struct FrameClock {
    double time = 0.0;
    std::int64_t steps = 0;
    double energyError = std::nan("");  // for the frames whose energy is measured
};

// Waits for the next frame; false when the thread has ended without one (no bodies) or the
// run has stopped by itself.
bool awaitFrame(Run& run) {
    FrameHandshake& handshake = run.channel().handshake;
    while (!handshake.positionsReady.waitFor(20ms)) {
        if (run.simulationThread().hasFinished() || run.channel().failure()) {
            return handshake.positionsReady.waitFor(0ms);
        }
    }
    return true;
}

// Runs the loaded BodyList on a SimulationThread and writes frames 0..frames-1 to csv, taking
// each frame through the handshake as the RenderThread would, and the energy rows asked for.
// Each frame's rows are handed to the system at once, so that the first write that fails
// stops the run.
// The message of a run stopped at the first frame whose energy error passed the limit.
RunFailure energyLimitPassed(int frame, double time, double error, double limit) {
    return RunFailure{messageText(
        {ORBYX_TRANSLATABLE("orbyx",
                            "the relative energy error %1 at frame %2 (t = %3) passed "
                            "--max-energy-error %4; the run was stopped"),
         {shownTime(error), std::to_string(frame), shownTime(time), shownTime(limit)}})};
}

HeadlessSummary recordRun(int frames, std::FILE* csv, const EnergyRows& energyRows,
                          double maxEnergyError) {
    HeadlessSummary summary;
    summary.bodies = bodyList.bodyCount;
    std::vector<double> x, y;

    // The energy is measured at frame 0 (the reference), at the last frame (the summary) and
    // at every frame with a row.
    const auto hasRow = [&](int frame) {
        return energyRows.every > 0 && frame % energyRows.every == 0;
    };
    const auto measured = [&](int frame) {
        return frame == 0 || frame == frames - 1 || hasRow(frame) || maxEnergyError > 0.0;
    };
    // Written on the SimulationThread by the observer; latestClock is read inside the
    // handshake.
    EnergyErrorMeter energy(summary.bodies);
    FrameClock latestClock;
    int published = 0;
    auto observer = [&](const SchemeRun& scheme, const BodyArrays& arrays, double frameTime) {
        latestClock = FrameClock{frameTime, scheme.stepCount(), std::nan("")};
        if (measured(published)) {
            latestClock.energyError = energy.measure(scheme, arrays, settings.softening, frameTime);
        }
        ++published;
    };

    Run run(bodyList, [&](WorkerThread& self, RunChannel& channel) {
        runSimulation(self, channel, bodyList, settings, observer);
    });
    RunChannel& channel = run.channel();
    FrameHandshake& handshake = channel.handshake;
    const auto started = std::chrono::steady_clock::now();
    summary.threadRefused = !run.simulationThread().created();
    // A run without bodies is refused: no frame at all.
    const bool running = run.start();

    std::shared_ptr<BodyArrays> arrays;
    // Energy rows on standard error keep the progress line away from them.
    ProgressLine progress(energyRows.every > 0 && energyRows.file == stderr ? stderr : csv);
    for (int f = 0; running && f < frames && awaitFrame(run); ++f) {
        // After a merge the frame is published into the run's new arrays.
        arrays = channel.arrays.take();
        const auto n = static_cast<std::size_t>(arrays->n);
        x.assign(arrays->bodyX, arrays->bodyX + n);
        y.assign(arrays->bodyY, arrays->bodyY + n);
        summary.merges = static_cast<std::int64_t>(arrays->absorbed.size());
        const FrameClock frameClock = latestClock;
        const bool pastLimit =
            maxEnergyError > 0.0 && std::abs(frameClock.energyError) > maxEnergyError;
        if (f == frames - 1 || pastLimit) {
            channel.stopRequested = 1;  // before the hand-back, so no further frame follows
        }
        handshake.positionsTaken.set();
        writeFrameRows(csv, f, frameClock.time, x.data(), y.data(), n);
        summary.writeError = flushOutput(csv);
        summary.failedOutput = summary.writeError != 0 ? framesOutput : nullptr;
        if (summary.writeError == 0 && hasRow(f)) {
            writeEnergyRow(energyRows.file, f, frameClock.time, frameClock.energyError);
            summary.writeError = flushOutput(energyRows.file);
            summary.failedOutput = summary.writeError != 0 ? energyOutput : nullptr;
        }
        if (summary.writeError != 0) {
            channel.stopRequested = 1;
            break;
        }
        summary.frames = f + 1;
        summary.steps = frameClock.steps;
        summary.simulatedTime = frameClock.time;
        // Measured at frame N-1 only: a run stopped before it has no error.
        if (f == frames - 1 || pastLimit) {
            summary.relativeEnergyError = frameClock.energyError;
        }
        progress.update(summary.frames, frames);
        if (pastLimit) {
            summary.failure = std::make_shared<const RunFailure>(
                energyLimitPassed(f, frameClock.time, frameClock.energyError, maxEnergyError));
            break;
        }
    }
    if (running && summary.frames < frames && summary.writeError == 0 && !summary.failure) {
        summary.failure = channel.failure();
    }
    run.end();
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return summary;
}

// False when standard error did not take the line.
// A run that merges on contact also counts its merges; other summaries stay as they always
// were.
bool printSummary(const HeadlessSummary& s, bool merging) {
    return std::fprintf(stderr,
                        "orbyx: headless: bodies=%d frames=%d steps=%lld simulated_time=%.17g "
                        "wall_seconds=%.6f relative_energy_error=%.6e",
                        s.bodies, s.frames, static_cast<long long>(s.steps), s.simulatedTime,
                        s.wallSeconds, s.relativeEnergyError) >= 0 &&
           (!merging ||
            std::fprintf(stderr, " merges=%lld", static_cast<long long>(s.merges)) >= 0) &&
           std::fputc('\n', stderr) != EOF && std::fflush(stderr) == 0;
}

}  // namespace

int runHeadless(int argc, char** argv) {
    const ScopedCLocale cLocale;
    HeadlessOptions options;
    std::string problem;
    if (!parseHeadlessOptions(argc, argv, options, problem)) {
        std::fprintf(stderr, "orbyx: %s\nusage: %s\n", problem.c_str(), headlessSynopsis);
        return headlessBadOptions;
    }
    return runHeadless(options);
}

int runHeadless(const HeadlessOptions& options) {
    const ScopedCLocale cLocale;
    const ScenarioRead read = readScenario(options.scenario);
    applyScenario(read, settings, bodyList);
    if (read.error) {
        std::fprintf(stderr, "orbyx: %s\n", read.error->message.c_str());
        return headlessScenarioRefused;
    }
    settings.accuracy = options.accuracy;
    settings.softening = options.softening;
    settings.threads = options.threads;
    settings.integrator = options.integrator;
    settings.mergeOnContact = options.mergeDistance > 0.0 ? 1 : 0;
    if (options.mergeDistance > 0.0) {
        settings.mergeDistance = options.mergeDistance;
    }

    const std::variant<HeadlessOutputs, OutputRefusal> opened = openHeadlessOutputs(options);
    if (const auto* refusal = std::get_if<OutputRefusal>(&opened)) {
        std::fprintf(stderr, "orbyx: %s\n", refusal->message.c_str());
        if (refusal->withUsage) {
            std::fprintf(stderr, "usage: %s\n", headlessSynopsis);
        }
        return refusal->status;
    }
    const HeadlessOutputs outputs = std::get<HeadlessOutputs>(opened);
    const EnergyRows energyRows{outputs.energy,
                                outputs.energy != nullptr ? options.energyEvery : 0};
    writeFrameCsvHeader(outputs.frames);
    if (energyRows.every > 0) {
        writeEnergyCsvHeader(energyRows.file);
    }
    HeadlessSummary summary =
        recordRun(options.frames, outputs.frames, energyRows, options.maxEnergyError);
    // What is left to write: the header of a run without frames.
    const int framesError = finishOutput(outputs.frames);
    const int energyError = energyRows.every > 0 ? finishOutput(energyRows.file) : 0;
    if (summary.writeError == 0 && (framesError != 0 || energyError != 0)) {
        summary.failedOutput = framesError != 0 ? framesOutput : energyOutput;
        summary.writeError = framesError != 0 ? framesError : energyError;
    }
    const bool summarised = printSummary(summary, options.mergeDistance > 0.0);
    if (summary.threadRefused) {
        std::fprintf(stderr, "orbyx: %s\n",
                     translated(ORBYX_TRANSLATABLE(
                                    "orbyx", "the system refused a thread for the simulation"))
                         .c_str());
    } else if (summary.failure) {
        std::fprintf(stderr, "orbyx: %s\n", summary.failure->message.c_str());
    }
    if (summary.writeError != 0) {
        std::fprintf(
            stderr, "orbyx: %s\n",
            messageText({ORBYX_TRANSLATABLE("orbyx", "writing %1 failed: %2"),
                         {translated(summary.failedOutput), std::strerror(summary.writeError)}})
                .c_str());
        return headlessWriteFailed;
    }
    // Standard error that did not take the summary cannot take a message either.
    if (!summarised) {
        return headlessWriteFailed;
    }
    if (summary.threadRefused) {
        return headlessNoThread;
    }
    return summary.failure ? headlessRunStopped : headlessDone;
}

}  // namespace orbyx
