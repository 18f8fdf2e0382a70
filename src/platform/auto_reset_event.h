#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace orbyx {

// An event that stays set until one waiter takes it: each wait consumes one set, and sets
// while already set do not accumulate.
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
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_;
};

}  // namespace orbyx
