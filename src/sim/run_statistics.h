#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/relaxed_atomic.h"
#include "sim/system_energy.h"

namespace orbyx {

struct BodyArrays;
class SchemeRun;
struct IntegrationScheme;
struct Settings;

// One point of a run's diagnostics, taken at a published frame.
struct DiagnosticSample {
    std::int64_t frame = 0;      // counted from the run's frame 0
    double time = 0.0;           // the frame's simulated time
    double energyError = 0.0;    // relative energy error since frame 0
    double stepsPerFrame = 0.0;  // integration steps per frame since the previous sample
    std::int64_t merges = 0;     // bodies merged into others since the run started
};

// The latest samples of a run, at most `capacity`: the SimulationThread appends, other
// threads copy. The lock is held only for one append or one copy, and the ring is allocated
// once, so an append allocates nothing.
class DiagnosticHistory {
public:
    static constexpr std::size_t capacity = 4096;

    DiagnosticHistory();

    void append(const DiagnosticSample& sample);
    // The samples held, oldest first, into `samples` (its storage is reused).
    void copyTo(std::vector<DiagnosticSample>& samples) const;
    std::optional<DiagnosticSample> latest() const;

private:
    mutable std::mutex mutex_;
    std::vector<DiagnosticSample> ring_;
    std::size_t appended_ = 0;
};

// What the SimulationThread tells about its run while it works: its clock and step count
// after every step, so they move within a long frame, and a diagnostic sample at most a few
// times a second. Read by the views' readouts and the diagnostics.
struct RunStatistics {
    // The run's scheme, from the moment the run is built.
    std::atomic<const IntegrationScheme*> scheme{nullptr};
    RelaxedAtomic<double> simTime{0.0};        // time of the latest integration step
    RelaxedAtomic<std::int64_t> stepCount{0};  // integration steps since the run started
    DiagnosticHistory history;
};

// Fills a run's statistics on its SimulationThread. Every frame's energy is an O(n^2) sum,
// so a sample is taken at frame 0 and then at a frame only once samplePeriod has passed
// since the last one, and never more often than keeps the sums below about a fiftieth of the
// thread's time.
class RunStatisticsWriter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration samplePeriod = std::chrono::milliseconds(250);

    // For a run of n bodies whose softening is read from `live`; allocates the energy
    // meter's scratch here, once.
    RunStatisticsWriter(RunStatistics& statistics, int n, const Settings& live);

    void stepTaken(const SchemeRun& scheme);
    // Frame `frame` at frameTime has been published into the arrays' bodyX/bodyY.
    void framePublished(const SchemeRun& scheme, const BodyArrays& arrays, std::int64_t frame,
                        double frameTime);

private:
    RunStatistics& statistics_;
    const Settings& live_;
    EnergyErrorMeter energy_;
    Clock::time_point nextSample_{};
    std::int64_t sampledFrame_ = 0;
    std::int64_t sampledSteps_ = 0;
};

}  // namespace orbyx
