// The integration schemes side by side: threads against one thread, and the wall time each
// scheme needs for the same energy error, on the examples, discs and a Plummer sphere. Every
// ratio is measured in one run, the runs of a pair alternating, best of three.
// Usage: bench_schemes [threads|accuracy|all] [idle|busy]
//   busy: a thread per processor spins at normal priority throughout, as other programs
//   that keep every core busy would.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "clustered_scenario.h"
#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "scenario/scenario_file.h"
#include "sim/integration_schemes.h"
#include "sim/system_energy.h"
#include "support/particles.h"
#include "temporary_folder.h"

namespace orbyx {
namespace {

// A system to run: its bodies are put into the body list by `build`, which also sets the
// frame time step and the softening.
struct System {
    std::string name;
    void (*build)(int n);
    int n;
    int frames;  // frames of the measured run
};

// A star of gravitational parameter 1 with n - 1 bodies of a tenth of its mass in all on
// circular orbits between radius 1 and 4.
void buildDisc(int n) {
    std::mt19937_64 random(static_cast<std::uint64_t>(n));
    std::uniform_real_distribution<double> area(1.0, 16.0), angle(0.0, 2.0 * std::numbers::pi);
    const double mu = 0.1 / (n - 1);
    for (int i = 1; i < n; ++i) {
        const double r = std::sqrt(area(random)), a = angle(random);
        const double v = std::sqrt(1.0 / r);
        testing::addParticle(r * std::cos(a), r * std::sin(a), -v * std::sin(a), v * std::cos(a),
                             mu);
    }
    testing::addParticle(0.0, 0.0, 0.0, 0.0, 1.0);
    settings.timeStep = 0.05;
    settings.softening = 1e-6;
}

// A Plummer sphere of total mass 1 and scale 3 pi / 16 (Aarseth, Henon and Wielen), seen in
// the plane: every body's x, y, vx and vy.
void buildPlummer(int n) {
    std::mt19937_64 random(static_cast<std::uint64_t>(n) + 1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double scale = 3.0 * std::numbers::pi / 16.0;
    const auto direction = [&](double length, double& x, double& y) {
        const double z = 2.0 * unit(random) - 1.0, phi = 2.0 * std::numbers::pi * unit(random);
        const double s = std::sqrt(1.0 - z * z);
        x = length * s * std::cos(phi);
        y = length * s * std::sin(phi);
    };
    for (int i = 0; i < n; ++i) {
        const double r = 1.0 / std::sqrt(std::pow(unit(random) * 0.999 + 1e-9, -2.0 / 3.0) - 1.0);
        double q = 0.0, g = 1.0;
        while (0.1 * g > q * q * std::pow(1.0 - q * q, 3.5)) {
            q = unit(random);
            g = unit(random);
        }
        const double speed = q * std::sqrt(2.0) * std::pow(1.0 + r * r, -0.25);
        double x, y, vx, vy;
        direction(r * scale, x, y);
        direction(speed / std::sqrt(scale), vx, vy);
        testing::addParticle(x, y, vx, vy, 1.0 / n);
    }
    settings.timeStep = 1.0 / 64.0;
    settings.softening = 1e-4;
}

// The clustered system of the load benchmarks: eight stars, each with its planets.
void buildClustered(int n) {
    const std::string folder = makeTemporaryFolder();
    const std::string path = folder + "/clustered.orx";
    if (folder.empty() || !writeClusteredScenario(path, n)) {
        std::fprintf(stderr, "bench_schemes: cannot write the clustered system\n");
        std::exit(1);
    }
    applyScenario(readScenario(path), settings, bodyList);
    std::filesystem::remove_all(folder);
}

std::string exampleName;
void buildExample(int) {
    applyScenario(readScenario(std::string(ORBYX_EXAMPLES_DIR) + "/" + exampleName), settings,
                  bodyList);
}

struct Measured {
    double seconds = 0.0;
    std::int64_t steps = 0;
    std::int64_t advances = 0;  // steps taken by the scheme: bodies or blocks
    double energyError = 0.0;
    std::vector<double> lastFrame;
};

// With every core busy the runs take a quarter of their frames (at least two), so that the
// table is had in minutes; the ratios are side by side all the same.
int frameShare = 1;

// Runs the system with one scheme from set-up to its last frame; the energy is measured at
// the first and the last frame, outside the time.
Measured measure(const System& system, const IntegrationScheme& scheme, int threads,
                 double accuracy) {
    clearBodies(bodyList);
    resetSettingsToDefaults();
    system.build(system.n);
    settings.accuracy = accuracy;
    const std::shared_ptr<BodyArrays> arrays = buildBodyArrays(bodyList, false);
    EnergyErrorMeter energy(arrays->n);
    Measured m;
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<SchemeRun> run = scheme.create(SchemeInput{*arrays, bodyList, settings});
    if (run->start(threads)) {
        std::fprintf(stderr, "bench_schemes: %s refused %s\n", std::string(scheme.name).c_str(),
                     system.name.c_str());
        std::exit(1);
    }
    auto elapsed = std::chrono::steady_clock::now() - started;
    run->publishPositions(0.0, arrays->bodyX, arrays->bodyY);
    energy.measure(*run, *arrays, settings.softening, 0.0);
    const auto resumed = std::chrono::steady_clock::now();
    const StepCheck count = [&m] {
        ++m.advances;
        return false;
    };
    double t = 0.0;
    const int frames = std::max(2, system.frames / frameShare);
    for (int f = 1; f < frames; ++f) {
        t = t + settings.timeStep;
        run->advanceTo(t, count);
        run->publishPositions(t, arrays->bodyX, arrays->bodyY);
    }
    elapsed += std::chrono::steady_clock::now() - resumed;
    m.seconds = std::chrono::duration<double>(elapsed).count();
    m.steps = run->stepCount();
    m.energyError = energy.measure(*run, *arrays, settings.softening, t);
    m.lastFrame.assign(arrays->bodyX, arrays->bodyX + arrays->n);
    m.lastFrame.insert(m.lastFrame.end(), arrays->bodyY, arrays->bodyY + arrays->n);
    run.reset();
    clearBodies(bodyList);
    return m;
}

// Runs of two settings alternating, three each: the best time of each.
struct Pair {
    Measured first, second;
};
Pair measurePair(const System& system, const IntegrationScheme& scheme1, int threads1,
                 double accuracy1, const IntegrationScheme& scheme2, int threads2,
                 double accuracy2) {
    Pair best;
    for (int round = 0; round < 3; ++round) {
        Measured a = measure(system, scheme1, threads1, accuracy1);
        Measured b = measure(system, scheme2, threads2, accuracy2);
        if (round == 0 || a.seconds < best.first.seconds) {
            best.first = std::move(a);
        }
        if (round == 0 || b.seconds < best.second.seconds) {
            best.second = std::move(b);
        }
    }
    return best;
}

std::string threadsName(int threads) {
    return threads == 0 ? "default" : std::to_string(threads);
}

void threadsTable() {
    std::printf(
        "\n| scheme | system | threads | seconds | 1 thread | ratio | speed-up | "
        "same frames | steps | bodies per advance | us per advance |\n|---|---|---|---|---|---|"
        "---|---|---|---|---|\n");
    const IntegrationScheme& classic = schemeAt(0);
    const IntegrationScheme& hermite = schemeAt(schemeRow("hermite"));
    struct Row {
        const IntegrationScheme* scheme;
        System system;
        int threads;
    };
    const Row rows[] = {
        {&classic, {"clustered 3000", buildClustered, 3000, 5}, 0},
        {&classic, {"clustered 3000", buildClustered, 3000, 5}, 8},
        {&classic, {"disc 10000", buildDisc, 10000, 4}, 0},
        {&classic, {"disc 10000", buildDisc, 10000, 4}, 8},
        {&hermite, {"disc 6000", buildDisc, 6000, 15}, 8},
        {&hermite, {"disc 10000", buildDisc, 10000, 12}, 8},
        {&hermite, {"disc 10000", buildDisc, 10000, 12}, 0},
        {&hermite, {"Plummer 1000", buildPlummer, 1000, 40}, 8},
        {&hermite, {"Plummer 1000", buildPlummer, 1000, 40}, 0},
    };
    for (const Row& row : rows) {
        const Pair pair = measurePair(row.system, *row.scheme, row.threads, defaultAccuracy,
                                      *row.scheme, 1, defaultAccuracy);
        const double advances = static_cast<double>(std::max<std::int64_t>(1, pair.first.advances));
        std::printf(
            "| %s | %s | %s | %.3f | %.3f | %.2f | %.1fx | %s | %lld | %.1f | %.2f |\n",
            std::string(row.scheme->label).c_str(), row.system.name.c_str(),
            threadsName(row.threads).c_str(), pair.first.seconds, pair.second.seconds,
            pair.first.seconds / pair.second.seconds, pair.second.seconds / pair.first.seconds,
            pair.first.lastFrame == pair.second.lastFrame ? "yes" : "NO",
            static_cast<long long>(pair.first.steps),
            static_cast<double>(pair.first.steps) / advances, 1e6 * pair.first.seconds / advances);
        std::fflush(stdout);
    }
}

// The classic scheme at the default accuracy sets the energy error; Hermite takes the largest
// accuracy (of a halving series) that does at least as well.
void accuracyTable(int threads) {
    std::printf(
        "\n%s threads: wall time to the classic scheme's energy error at accuracy 0.01\n\n"
        "| system | classic error | classic s | hermite accuracy | hermite error | "
        "hermite s | hermite / classic |\n|---|---|---|---|---|---|---|\n",
        threadsName(threads).c_str());
    const IntegrationScheme& classic = schemeAt(0);
    const IntegrationScheme& hermite = schemeAt(schemeRow("hermite"));
    const System systems[] = {
        {"planets.orx", buildExample, 0, 2000}, {"binary-star.orx", buildExample, 0, 2000},
        {"ring.orx", buildExample, 0, 2000},    {"disc 3000", buildDisc, 3000, 3},
        {"disc 10000", buildDisc, 10000, 2},    {"Plummer 1000", buildPlummer, 1000, 9},
    };
    for (const System& system : systems) {
        exampleName = system.name;
        const Measured reference = measure(system, classic, threads, defaultAccuracy);
        double accuracy = 0.64;
        Measured found;
        while (accuracy > 1e-4) {
            found = measure(system, hermite, threads, accuracy);
            if (std::abs(found.energyError) <= std::abs(reference.energyError)) {
                break;
            }
            accuracy /= 2.0;
        }
        // Side by side, best of three, at the accuracies found.
        const Pair pair =
            measurePair(system, classic, threads, defaultAccuracy, hermite, threads, accuracy);
        std::printf("| %s | %.2e | %.4f | %g | %.2e | %.4f | %.2f |\n", system.name.c_str(),
                    pair.first.energyError, pair.first.seconds, accuracy, pair.second.energyError,
                    pair.second.seconds, pair.second.seconds / pair.first.seconds);
        std::fflush(stdout);
    }
}

}  // namespace
}  // namespace orbyx

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "all";
    const bool busy = argc > 2 && std::strcmp(argv[2], "busy") == 0;
    if ((mode != "threads" && mode != "accuracy" && mode != "all") ||
        (argc > 2 && !busy && std::strcmp(argv[2], "idle") != 0)) {
        std::fprintf(stderr, "usage: bench_schemes [threads|accuracy|all] [idle|busy]\n");
        return 64;
    }
    std::atomic<bool> spinning{busy};
    std::vector<std::thread> spinners;
    if (busy) {
        orbyx::frameShare = 4;
        for (unsigned core = 0; core < std::thread::hardware_concurrency(); ++core) {
            spinners.emplace_back([&spinning] {
                volatile unsigned long long turns = 0;
                while (spinning.load(std::memory_order_relaxed)) {
                    turns = turns + 1;
                }
            });
        }
    }
    std::printf("bench_schemes %s, %s: %u processors\n", mode.c_str(),
                busy ? "every core busy" : "no load of its own",
                std::thread::hardware_concurrency());
    if (mode != "accuracy") {
        orbyx::threadsTable();
    }
    if (mode != "threads") {
        orbyx::accuracyTable(1);
        orbyx::accuracyTable(8);
    }
    spinning = false;
    for (std::thread& spinner : spinners) {
        spinner.join();
    }
    return 0;
}
