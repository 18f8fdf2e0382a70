/*
 * Turns a running simulation into figures other threads can read. The clock and step count are
 * stored after a step, while the costlier energy sample is taken only at some published frames and
 * appended to a ring. Appends and reads of that ring take the same mutex.
 */
#include "sim/run_statistics.h"

#include <algorithm>

#include "model/body_arrays.h"
#include "model/settings.h"
#include "sim/integration_scheme.h"

namespace orbyx {

namespace {

// A sample may cost at most one part in this many of the thread's time.
constexpr int sampleCostShare = 50;

}  // namespace

DiagnosticHistory::DiagnosticHistory() : ring_(capacity) {}

void DiagnosticHistory::append(const DiagnosticSample& sample) {
    std::lock_guard lock(mutex_);
    ring_[appended_ % capacity] = sample;
    ++appended_;
}

void DiagnosticHistory::copyTo(std::vector<DiagnosticSample>& samples) const {
    std::lock_guard lock(mutex_);
    const std::size_t held = std::min(appended_, capacity);
    samples.resize(held);
    for (std::size_t i = 0; i < held; ++i) {
        // appended_ is never wrapped, so it also locates the oldest sample: after 5000 appends, i
        // = 0 reads slot 5000 - 4096 = 904.
        samples[i] = ring_[(appended_ - held + i) % capacity];
    }
}

std::optional<DiagnosticSample> DiagnosticHistory::latest() const {
    std::lock_guard lock(mutex_);
    if (appended_ == 0) {
        return std::nullopt;
    }
    return ring_[(appended_ - 1) % capacity];
}

RunStatisticsWriter::RunStatisticsWriter(RunStatistics& statistics, int n, const Settings& live)
    : statistics_(statistics), live_(live), energy_(n) {}

void RunStatisticsWriter::stepTaken(const SchemeRun& scheme) {
    statistics_.simTime = scheme.time();
    statistics_.stepCount = scheme.stepCount();
}

void RunStatisticsWriter::framePublished(const SchemeRun& scheme, const BodyArrays& arrays,
                                         std::int64_t frame, double frameTime) {
    const Clock::time_point started = Clock::now();
    if (frame > 0 && started < nextSample_) {
        return;
    }
    DiagnosticSample sample;
    sample.frame = frame;
    sample.time = frameTime;
    sample.energyError = energy_.measure(scheme, arrays, live_.softening, frameTime);
    sample.merges = static_cast<std::int64_t>(arrays.absorbed.size());
    // Frame 0 has no earlier sample, so the rate stays 0 instead of dividing by zero. Later, 600
    // steps over 20 frames give 30.
    if (frame > sampledFrame_) {
        sample.stepsPerFrame = static_cast<double>(scheme.stepCount() - sampledSteps_) /
                               static_cast<double>(frame - sampledFrame_);
    }
    statistics_.history.append(sample);
    sampledFrame_ = frame;
    sampledSteps_ = scheme.stepCount();
    const Clock::time_point finished = Clock::now();
    // The wait counts from the sample's end and grows with its cost: 2 ms of work waits 250 ms, 10
    // ms waits 500 ms.
    nextSample_ = finished + std::max(samplePeriod, (finished - started) * sampleCostShare);
}

}  // namespace orbyx
