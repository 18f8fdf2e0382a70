#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace orbyx {

// An event that stays set until one waiter takes it: each wait consumes one set, and sets
// while already set do not accumulate.
//
// A waiter first spins for a short while (eventSpinLimit) and only then sleeps, and set()
// enters the lock to wake a waiter only when one sleeps, so a hand-over between two busy
// threads, as the frame handshake makes them, costs no system call.
class AutoResetEvent {
public:
    explicit AutoResetEvent(bool initiallySet) : set_(initiallySet) {}
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    void set();
    void wait();
    // Returns false when the timeout passed without the event being set.
    bool waitFor(std::chrono::milliseconds timeout);

private:
    // Takes the event when it is set.
    bool tryTake();
    // Spins for up to spin, then counts itself a sleeper and sleeps in changed_ through
    // sleep(lock, predicate); returns whether the event was taken.
    template <typename Sleep>
    bool spinThenSleep(std::chrono::nanoseconds spin, Sleep sleep);

    // set_ and sleepers_ are sequentially consistent: a waiter counts itself in sleepers_
    // before its last look at set_, and set() stores set_ before it looks at sleepers_, so
    // either the waiter sees the set or set() sees the sleeper and wakes it under mutex_.
    std::atomic<bool> set_;
    std::atomic<int> sleepers_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
};

// How long a waiter spins before it sleeps: longer than a frame's hand-over between two
// running threads, short against a frame that is drawn or integrated at length.
inline constexpr std::chrono::microseconds eventSpinLimit{20};

}  // namespace orbyx
