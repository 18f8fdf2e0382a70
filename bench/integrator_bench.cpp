// Throughput of one integration step against the bare O(n) pair sum it cannot do without, on
// one thread and on several, and the cost of the O(n^2) set-up. On a shared machine, run with
// --benchmark_repetitions and compare the medians; see bench/README.md.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/colour_table.h"
#include "model/settings.h"
#include "sim/classic_scheme.h"

namespace orbyx {
namespace {

// A run set up once per size and thread count, from the same seeded bodies for every thread
// count, and shared by the benchmarks of that size and thread count.
struct PreparedRun {
    std::shared_ptr<BodyArrays> arrays;
    IntegratorState integrator;
};

// Seeded random clusters: four groups of bodies around random centres, each group drifting
// with its own velocity, total gravitational parameter 1.
void createClusteredSystem(int n, unsigned seed) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> centre(-50.0, 50.0);
    std::uniform_real_distribution<double> share(0.5, 1.5);
    std::normal_distribution<double> spread(0.0, 5.0);
    std::normal_distribution<double> jitter(0.0, 0.02);
    constexpr int clusterCount = 4;
    double cx[clusterCount], cy[clusterCount], cvx[clusterCount], cvy[clusterCount];
    for (int c = 0; c < clusterCount; ++c) {
        cx[c] = centre(random);
        cy[c] = centre(random);
        cvx[c] = jitter(random);
        cvy[c] = jitter(random);
    }
    for (int i = 0; i < n; ++i) {
        const int c = i % clusterCount;
        Body* body = createBody(nullptr, cx[c] + spread(random), cy[c] + spread(random), 0.1,
                                colourTable[0].colour, 1.0, 0);
        body->mass = share(random) / n;
        body->vx = cvx[c] + jitter(random);
        body->vy = cvy[c] + jitter(random);
    }
}

PreparedRun& preparedRun(int n, int threads) {
    static std::map<std::pair<int, int>, std::unique_ptr<PreparedRun>> runs;
    auto& run = runs[{n, threads}];
    if (!run) {
        run = std::make_unique<PreparedRun>();
        clearBodies(bodyList);
        createClusteredSystem(n, 20240611u + static_cast<unsigned>(n));
        run->arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
        prepareIntegrator(run->integrator, *run->arrays, bodyList, settings);
        startIntegrator(run->integrator, threads);
        // One step fills the predictions the force-only kernel sums over.
        stepOneBody(run->integrator);
    }
    return *run;
}

void setCounters(benchmark::State& state, int n) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["steps/s"] = benchmark::Counter(iterations, benchmark::Counter::kIsRate);
    state.counters["pairs/s"] =
        benchmark::Counter(iterations * (n - 1), benchmark::Counter::kIsRate);
}

std::string arithmeticLabel() {
    return hasWideArithmetic() ? "avx2+fma" : "baseline";
}

// Arguments: bodies, threads asked for.
void stepOneBodyBench(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    IntegratorState& integrator = preparedRun(n, threads).integrator;
    for (auto _ : state) {
        stepOneBody(integrator);
        benchmark::ClobberMemory();
    }
    setCounters(state, n);
    const int used = integrator.pool ? integrator.pool->threadCount() : 1;
    state.SetLabel(arithmeticLabel() + " threads used " + std::to_string(used));
}

// The set-up of a run, pool start included. Arguments: bodies, threads asked for.
void startIntegratorBench(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    clearBodies(bodyList);
    createClusteredSystem(n, 20240611u + static_cast<unsigned>(n));
    const std::shared_ptr<BodyArrays> arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
    IntegratorState integrator;
    for (auto _ : state) {
        prepareIntegrator(integrator, *arrays, bodyList, settings);
        startIntegrator(integrator, threads);
        benchmark::ClobberMemory();
        state.PauseTiming();
        releaseIntegrator(integrator);
        state.ResumeTiming();
    }
    state.SetLabel(arithmeticLabel());
}

// The limit line: the softened pull of every other body on body k, over the predictions of
// the same arrays, with nothing else of a step around it. Compiled like the step's own loop
// for the baseline and for AVX2 with fused multiply-add, and run in the form the step uses.
[[gnu::always_inline]] inline void pullLoop(const IntegratorState& s, int k, double& fx,
                                            double& fy) {
    const double* __restrict x = s.predX;
    const double* __restrict y = s.predY;
    const double* __restrict mass = s.bodyMass;
    const double softening = settings.softening;
    const double px = x[k], py = y[k];
    double sx = 0.0, sy = 0.0;
#pragma omp simd reduction(+ : sx, sy)
    for (int j = 0; j < s.n; ++j) {
        const double dx = x[j] - px, dy = y[j] - py;
        const double c = 1.0 / (dx * dx + dy * dy + softening);
        const double m3 = mass[j] * std::sqrt(c) * c;
        sx += m3 * dx;
        sy += m3 * dy;
    }
    fx = sx;
    fy = sy;
}

void pullBaseline(const IntegratorState& s, int k, double& fx, double& fy) {
    pullLoop(s, k, fx, fy);
}

__attribute__((target("avx2,fma"))) void pullWide(const IntegratorState& s, int k, double& fx,
                                                  double& fy) {
    pullLoop(s, k, fx, fy);
}

void forceOnlyBench(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const IntegratorState& integrator = preparedRun(n, 1).integrator;
    const auto pull = hasWideArithmetic() ? pullWide : pullBaseline;
    int k = 0;
    for (auto _ : state) {
        double fx = 0.0, fy = 0.0;
        pull(integrator, k, fx, fy);
        benchmark::DoNotOptimize(fx);
        benchmark::DoNotOptimize(fy);
        k = k + 1 == n ? 0 : k + 1;
    }
    setCounters(state, n);
    state.SetLabel(arithmeticLabel());
}

BENCHMARK(stepOneBodyBench)
    ->Name("stepOneBody")
    ->ArgNames({"n", "threads"})
    ->ArgsProduct({{10, 100, 1000, 2000, 3000, 5000, 10000}, {1}})
    ->ArgsProduct({{1000, 2000, 3000, 5000, 10000}, {2, 4, 8}});
BENCHMARK(forceOnlyBench)->Name("forceOnly")->RangeMultiplier(10)->Range(10, 10000);
BENCHMARK(startIntegratorBench)
    ->Name("startIntegrator")
    ->ArgNames({"n", "threads"})
    ->ArgsProduct({{1000, 10000}, {1, 8}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace orbyx

BENCHMARK_MAIN();
