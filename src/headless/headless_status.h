#pragma once

namespace orbyx {

// Exit statuses of the headless mode.
inline constexpr int headlessDone = 0;
inline constexpr int headlessScenarioRefused = 2;
inline constexpr int headlessBadOptions = 64;
inline constexpr int headlessRunStopped = 65;  // the integration could not go on
inline constexpr int headlessNoThread = 71;    // the system refused the SimulationThread
inline constexpr int headlessCannotCreateCsv = 73;
inline constexpr int headlessWriteFailed = 74;

}  // namespace orbyx
