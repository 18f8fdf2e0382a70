/*
 * Pairs a release store with an acquire load, so a reader that sees the flag set also sees earlier
 * writes.
 */
#include "model/run_flags.h"

namespace orbyx {

RunFlags runFlags;

namespace {
std::atomic<int> simulationRunningFlag{0};
}

void setSimulationRunning(bool running) {
    simulationRunningFlag.store(running ? 1 : 0, std::memory_order_release);
}

bool simulationRunning() { return simulationRunningFlag.load(std::memory_order_acquire) != 0; }

}  // namespace orbyx
