#include "headless/headless_runner.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "headless/frame_csv.h"
#include "headless/headless_options.h"
#include "headless/progress_line.h"
#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "platform/c_locale.h"
#include "platform/message.h"
#include "platform/worker_thread.h"
#include "scenario/file_open.h"
#include "scenario/scenario_file.h"
#include "sim/run.h"
#include "sim/simulation_thread.h"
#include "sim/system_energy.h"

namespace orbyx {

namespace {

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
        writeFrameRows(csv, f, frameClock.time, x.data(), y.data(), x.size());
        if (hasRow(f)) {
            writeEnergyRow(energyRows.file, f, frameClock.time, frameClock.energyError);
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
    if (running && summary.frames < frames && !summary.failure) {
        summary.failure = channel.failure();
    }
    run.end();
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return summary;
}

// False when standard error did not take the line. A run that merges on contact also counts
// its merges; other summaries stay as they always were.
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

// Opens the CSV file as a plain open would, without blocking: a FIFO or a device other than
// the null device is refused. Null with the message printed when it cannot be had.
std::FILE* openCsvFile(const std::string& path) {
    const OpenedFile opened = openOutputFile(path);
    std::FILE* csv = opened.result == OpenResult::Opened ? ::fdopen(opened.fd, "w") : nullptr;
    if (csv == nullptr) {
        const std::string reason =
            opened.result == OpenResult::Opened ? std::strerror(errno) : openProblem(opened);
        if (opened.result == OpenResult::Opened) {
            ::close(opened.fd);
        }
        std::fprintf(stderr, "orbyx: cannot create %s: %s\n", path.c_str(), reason.c_str());
    }
    return csv;
}

// Flushes csv and closes it unless it is standard output. 0 when every byte was written,
// otherwise the errno of the failure.
int finishCsv(std::FILE* csv) {
    errno = 0;
    int error = std::fflush(csv) != 0 ? errno : 0;
    if (error == 0 && std::ferror(csv) != 0) {
        error = errno != 0 ? errno : EIO;
    }
    if (csv != stdout && std::fclose(csv) != 0 && error == 0) {
        error = errno;
    }
    return error;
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

    std::FILE* csv = options.csvPath.empty() ? stdout : openCsvFile(options.csvPath);
    if (csv == nullptr) {
        return headlessCannotCreateCsv;
    }
    EnergyRows energyRows{stderr, options.energyEvery};
    if (!options.energyPath.empty()) {
        energyRows.file = std::fopen(options.energyPath.c_str(), "w");
        if (energyRows.file == nullptr) {
            std::fprintf(stderr, "orbyx: cannot create %s: %s\n", options.energyPath.c_str(),
                         std::strerror(errno));
            if (csv != stdout) {
                std::fclose(csv);
            }
            return headlessCannotCreateCsv;
        }
    }
    writeFrameCsvHeader(csv);
    if (energyRows.every > 0) {
        writeEnergyCsvHeader(energyRows.file);
    }
    const HeadlessSummary summary =
        recordRun(options.frames, csv, energyRows, options.maxEnergyError);
    const int writeError = finishCsv(csv);
    const bool energyWritten =
        energyRows.every == 0 ||
        (std::fflush(energyRows.file) == 0 && std::ferror(energyRows.file) == 0 &&
         (energyRows.file == stderr || std::fclose(energyRows.file) == 0));
    const bool summarised = printSummary(summary, options.mergeDistance > 0.0);
    if (summary.threadRefused) {
        std::fprintf(stderr, "orbyx: the system refused a thread for the simulation\n");
    } else if (summary.failure) {
        std::fprintf(stderr, "orbyx: %s\n", summary.failure->message.c_str());
    }
    if (writeError != 0) {
        std::fprintf(stderr, "orbyx: writing the frames failed: %s\n", std::strerror(writeError));
        return headlessWriteFailed;
    }
    if (!energyWritten) {
        std::fprintf(stderr, "orbyx: writing the energy errors failed\n");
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
