#pragma once

#include "headless/headless_options.h"
#include "headless/headless_status.h"

namespace orbyx {

// orbyx --headless SCENARIO [--frames N] [--accuracy A] [--softening S] [--csv FILE]
//                 [--energy-every K] [--energy FILE] [--threads N] [--integrator NAME]
//                 [--max-energy-error X] [--merge DISTANCE]
// Reads the scenario, runs the SimulationThread with the frame handshake and records frames
// 0..N-1 (default 100) as CSV "frame,time,index,x,y" to FILE or standard output, then prints
// a summary line on standard error. With K, the relative energy error of frames 0, K, 2K, ...
// goes as CSV "frame,time,relative_energy_error" to the --energy FILE or standard error. A
// run that stops by itself before frame N-1 ends the recording there, with its message after
// the summary; so does the first frame whose relative energy error passes X (status 65).
// DISTANCE turns merging on contact on at that distance. Returns the exit status.
int runHeadless(const HeadlessOptions& options);

// Reads argv[1..] as a headless command line (nothing but its options) and runs it; a bad
// command line prints its reason and the usage line and returns headlessBadOptions.
int runHeadless(int argc, char** argv);

}  // namespace orbyx
