#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace orbyx::testing {

// Polls a condition for up to five seconds; a time-out is a failure, not a measurement.
inline bool eventually(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    for (int i = 0; i < 5000; ++i) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

}  // namespace orbyx::testing
