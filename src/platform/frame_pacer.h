#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace orbyx {

// Spaces one thread's draw requests at least 1/rate seconds apart, so that a view asks for
// no more draws a second than the rate. The waiting thread sleeps; it never spins. Once
// cancelled, a sleeping wait returns at once and so does every later one, so the owner can
// end the thread without waiting out an interval.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    FramePacer() = default;
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Sleeps until 1/rate seconds after the previous draw time, then takes that moment as the
    // next draw time; a wait that finds the moment passed (a slow draw, a pause, the first
    // wait) returns at once and takes the present. A rate of 0 or less sets no limit. Returns
    // false once cancelled.
    bool waitForNextDraw(int rate);
    // Any thread: ends a sleeping wait and every later one at once.
    void cancel();

private:
    std::mutex mutex_;
    std::condition_variable cancelledChanged_;
    bool cancelled_ = false;
    std::optional<Clock::time_point> previousDraw_;
};

}  // namespace orbyx
