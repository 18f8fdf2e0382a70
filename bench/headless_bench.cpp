// Frames per second of the whole headless mode: reading the scenario, the SimulationThread,
// the frame handshake and the CSV, on a star with a ring of nine planets.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>

#include "headless_frames.h"
#include "model/body_list.h"
#include "model/colour_table.h"
#include "model/settings.h"
#include "scenario/scenario_file.h"
#include "temporary_folder.h"

namespace orbyx {
namespace {

constexpr int ringFrames = 5000;

// Writes the ten-body ring scenario to path: a star of unit builder mass at the origin and
// nine planets on circular orbits at seeded random radii and angles. False when not written.
bool writeRingScenario(const std::string& path) {
    clearBodies(bodyList);
    Body* star = createBody(nullptr, 0.0, 0.0, 0.5, colourTable[6].colour, 1.0, 6);
    makeStar(star, 1, colourTable[6].emission, 1);
    std::mt19937 random(10);
    std::uniform_real_distribution<double> radius(8e4, 2.5e5);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
    for (int i = 0; i < 9; ++i) {
        const double r = radius(random), a = angle(random);
        const double speed = std::sqrt(star->mass / r);
        Body* planet = createBody(nullptr, r * std::cos(a), r * std::sin(a), 0.2,
                                  colourTable[1].colour, 1e-3, 1);
        makeStar(planet, 0, colourTable[1].emission, 0);
        planet->vx = -speed * std::sin(a);
        planet->vy = speed * std::cos(a);
    }
    const bool written = !writeScenario(path, settings, bodyList);
    clearBodies(bodyList);
    return written;
}

// The scenario lives in a folder of its own, removed when the runs are done.
void headlessRingBench(benchmark::State& state) {
    const std::string folder = makeTemporaryFolder();
    if (folder.empty()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::string path = std::filesystem::path(folder) / "ring10.orx";
    if (!writeRingScenario(path)) {
        std::filesystem::remove_all(folder);
        state.SkipWithError("cannot write the scenario");
        return;
    }
    for (auto _ : state) {
        if (runHeadlessFrames(path, ringFrames) != headlessDone) {
            state.SkipWithError("the headless run failed");
            break;
        }
    }
    std::filesystem::remove_all(folder);
    state.counters["frames/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * ringFrames, benchmark::Counter::kIsRate);
}

BENCHMARK(headlessRingBench)
    ->Name("headlessRing10")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
}  // namespace orbyx

BENCHMARK_MAIN();
