#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace orbyx::testing {

// How long, in milliseconds, a test waits for something that should happen; a time-out is a
// failure, not a measurement.
inline constexpr int waitMs = 5000;

// Polls a condition every millisecond for up to waitMs.
inline bool eventually(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    for (int i = 0; i < waitMs; ++i) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

}  // namespace orbyx::testing
