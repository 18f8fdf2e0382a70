#pragma once

#include <chrono>

namespace orbyx {

// Processors this process may run on (its affinity mask), at least 1.
int availableProcessors();

// Tells the processor that this thread is busy-waiting.
inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Busy-waits until ready() returns true or about `limit` has passed, and returns whether it
// did. ready() may take what it finds: it is called again only after it returned false. With
// a single processor nothing else can run meanwhile, so ready() is asked once.
template <typename Ready>
bool spinUntil(Ready ready, std::chrono::nanoseconds limit) {
    if (ready()) {
        return true;
    }
    if (availableProcessors() < 2) {
        return false;
    }
    // The clock is read once per round of polls, not on every poll.
    constexpr int pollsPerRound = 64;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        for (int poll = 0; poll < pollsPerRound; ++poll) {
            cpuRelax();
            if (ready()) {
                return true;
            }
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

}  // namespace orbyx
