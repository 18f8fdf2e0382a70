#include "platform/spin_wait.h"

#include <sched.h>

#include <thread>

namespace orbyx {

namespace {

int countAvailableProcessors() {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
        const int count = CPU_COUNT(&mask);
        if (count > 0) {
            return count;
        }
    }
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware > 0 ? static_cast<int>(hardware) : 1;
}

}  // namespace

int availableProcessors() {
    // Read once: the affinity a process starts with (taskset) is the one it keeps.
    static const int count = countAvailableProcessors();
    return count;
}

}  // namespace orbyx
