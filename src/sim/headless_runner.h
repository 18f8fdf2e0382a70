#pragma once

namespace orbyx {

// Exit statuses of the headless mode.
inline constexpr int headlessDone = 0;
inline constexpr int headlessScenarioRefused = 2;
inline constexpr int headlessBadOptions = 64;
inline constexpr int headlessCannotCreateCsv = 73;
inline constexpr int headlessWriteFailed = 74;

// orbyx --headless SCENARIO [--frames N] [--accuracy A] [--softening S] [--csv FILE]
//     [--threads N]
// Reads the scenario with readScenario, runs the SimulationThread with the frame handshake
// and records frames 0..N-1 (default 100) as CSV "frame,time,index,x,y" to FILE or standard
// output, then prints a summary line on standard error. Returns the exit status.
int runHeadless(int argc, char** argv);

}  // namespace orbyx
