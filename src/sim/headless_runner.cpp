/*
 * Records a scenario's frames as CSV while the simulation computes them on a second thread.
 * runHeadless checks the options, loads the scenario, applies the settings and opens the output
 * before recordRun starts the thread. For each frame, recordRun waits for positionsReady, copies
 * the positions and clock, and sets positionsTaken before it formats the rows. The observer runs
 * on the simulation thread and leaves the clock and energies in recordRun's locals, so that thread
 * must be joined before they go out of scope.
 */
#include "sim/headless_runner.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/run_flags.h"
#include "model/settings.h"
#include "platform/worker_thread.h"
#include "scenario/c_locale.h"
#include "scenario/scenario_file.h"
#include "sim/headless_options.h"
#include "sim/progress_line.h"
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
    // Stays NaN when no frame was recorded, as there is then no first energy to compare with.
    double relativeEnergyError = std::nan("");
};

// What the observer hands the consumer with each frame, inside the handshake.
struct FrameClock {
    double time = 0.0;
    std::int64_t steps = 0;
};

// Waits for the next frame; false when the thread has ended without one (no bodies).
bool awaitFrame(FrameHandshake& handshake, const WorkerThread& simulation) {
    while (!handshake.positionsReady.waitFor(20ms)) {
        if (simulation.hasFinished()) {
            // A frame may be signalled after the wait timed out but before hasFinished was asked;
            // this zero wait still collects it.
            return handshake.positionsReady.waitFor(0ms);
        }
    }
    return true;
}

// Appends value to a row: integers in decimal, reals as "%.17g" prints them.
char* appendNumber(char* out, char* end, int value) {
    return std::to_chars(out, end, value).ptr;
}
char* appendNumber(char* out, char* end, std::size_t value) {
    return std::to_chars(out, end, value).ptr;
}
// 17 significant digits are enough to read back exactly the same double.
char* appendNumber(char* out, char* end, double value) {
    return std::to_chars(out, end, value, std::chars_format::general, 17).ptr;
}

// One CSV row per body: frame,time,index,x,y.
void writeFrameRows(std::FILE* csv, int frame, double time, const std::vector<double>& x,
                    const std::vector<double>& y) {
    // Fits the longest row, so the separators need no bounds check: 10 characters for the frame,
    // 20 for the index, 24 for each of three reals and 5 separators make 107.
    char row[128];
    char* const end = row + sizeof row;
    for (std::size_t i = 0; i < x.size(); ++i) {
        char* out = appendNumber(row, end, frame);
        *out++ = ',';
        out = appendNumber(out, end, time);
        *out++ = ',';
        out = appendNumber(out, end, i);
        *out++ = ',';
        out = appendNumber(out, end, x[i]);
        *out++ = ',';
        out = appendNumber(out, end, y[i]);
        *out++ = '\n';
        std::fwrite(row, 1, static_cast<std::size_t>(out - row), csv);
    }
}

// Runs the loaded BodyList on a SimulationThread and writes frames 0..frames-1 to csv, taking
// each frame through the handshake as the RenderThread would.
HeadlessSummary recordRun(int frames, std::FILE* csv) {
    HeadlessSummary summary;
    summary.bodies = bodyList.bodyCount;
    const auto n = static_cast<std::size_t>(summary.bodies);
    std::vector<double> x(n), y(n), vx(n), vy(n);

    // Written on the SimulationThread by the observer; latestClock is read inside the
    // handshake, the energies after the thread has ended.
    FrameClock latestClock;
    int published = 0;
    double firstEnergy = 0.0, lastEnergy = 0.0;
    auto observer = [&](const IntegratorState& integrator, double frameTime) {
        latestClock = FrameClock{frameTime, integrator.stepCount};
        // With 100 frames the energy is taken at frames 0 and 99. With one frame both tests pick
        // the same frame, so the two energies are equal.
        if (published == 0 || published == frames - 1) {
            const std::shared_ptr<BodyArrays> arrays = currentBodyArrays();
            // Each body's stored velocity belongs to its own bodyTime; this brings them all to
            // frameTime, the instant of the published positions.
            evaluateVelocities(integrator, frameTime, vx.data(), vy.data());
            const double energy =
                systemEnergy(integrator.n, integrator.bodyMass, arrays->bodyX, arrays->bodyY,
                             vx.data(), vy.data(), settings.softening);
            if (published == 0) {
                firstEnergy = energy;
            }
            lastEnergy = energy;
        }
        ++published;
    };

    FrameHandshake handshake;
    WorkerThread simulation("simulation",
                            [&](WorkerThread& self) { runSimulation(self, handshake, observer); });
    // Cleared before resume, so the new thread cannot see a 1 left from an earlier run.
    runFlags.stopRequested = 0;
    const auto started = std::chrono::steady_clock::now();
    simulation.resume();

    std::shared_ptr<BodyArrays> arrays;
    ProgressLine progress(csv);
    for (int f = 0; f < frames && awaitFrame(handshake, simulation); ++f) {
        // Fetched once the first frame has arrived; the shared_ptr then keeps the arrays alive for
        // the later copies.
        if (!arrays) {
            arrays = currentBodyArrays();
        }
        x.assign(arrays->bodyX, arrays->bodyX + n);
        y.assign(arrays->bodyY, arrays->bodyY + n);
        const FrameClock frameClock = latestClock;
        if (f == frames - 1) {
            runFlags.stopRequested = 1;  // before the hand-back, so no further frame follows
        }
        // From here the simulation may overwrite the arrays and latestClock, so the copies above
        // must come first. The rows are written from those copies while the next frame can already
        // be computed.
        handshake.positionsTaken.set();
        writeFrameRows(csv, f, frameClock.time, x, y);
        // Updated with each frame, so a run that ends early reports the frames it really wrote.
        summary.frames = f + 1;
        summary.steps = frameClock.steps;
        summary.simulatedTime = frameClock.time;
        progress.update(summary.frames, frames);
    }
    // Repeated for a loop that ended early; the extra set releases a simulation still waiting for
    // its hand-back, which would otherwise hold up the join.
    runFlags.stopRequested = 1;
    handshake.positionsTaken.set();
    simulation.join();
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (summary.frames > 0) {
        // Dividing by the magnitude keeps the sign of the change: from -2.0 to -1.98 gives 0.02 /
        // 2.0 = +0.01, a gain, although the energy is negative.
        summary.relativeEnergyError = (lastEnergy - firstEnergy) / std::abs(firstEnergy);
    }
    return summary;
}

void printSummary(const HeadlessSummary& s) {
    std::fprintf(stderr,
                 "orbyx: headless: bodies=%d frames=%d steps=%lld simulated_time=%.17g "
                 "wall_seconds=%.6f relative_energy_error=%.6e\n",
                 s.bodies, s.frames, static_cast<long long>(s.steps), s.simulatedTime,
                 s.wallSeconds, s.relativeEnergyError);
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
    if (setScenarioPath(options.scenario) == 0 || readScenario() == 0) {
        return headlessScenarioRefused;
    }
    // Assigned after readScenario, so the command line's values are the ones in force when the run
    // starts.
    settings.accuracy = options.accuracy;
    settings.softening = options.softening;
    settings.threads = options.threads;

    std::FILE* csv = stdout;
    if (!options.csvPath.empty()) {
        // Mode "w" empties an existing file, so it is opened only after the scenario has been
        // accepted.
        csv = std::fopen(options.csvPath.c_str(), "w");
        if (csv == nullptr) {
            std::fprintf(stderr, "orbyx: cannot create %s: %s\n", options.csvPath.c_str(),
                         std::strerror(errno));
            return headlessCannotCreateCsv;
        }
    }
    std::fprintf(csv, "frame,time,index,x,y\n");
    const HeadlessSummary summary = recordRun(options.frames, csv);
    // writeFrameRows ignores fwrite's result; the stream's error flag remembers such a failure,
    // and the flush brings out errors in rows still buffered. Both need the stream open, so this
    // precedes fclose.
    const bool written = std::fflush(csv) == 0 && std::ferror(csv) == 0;
    // Closing can fail as well, so its result counts; stdout is left open.
    const bool closed = csv == stdout || std::fclose(csv) == 0;
    printSummary(summary);
    if (!written || !closed) {
        std::fprintf(stderr, "orbyx: writing the frames failed\n");
        return headlessWriteFailed;
    }
    return headlessDone;
}

}  // namespace orbyx
