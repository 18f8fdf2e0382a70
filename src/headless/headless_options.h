#pragma once

#include <string>

#include "model/settings.h"

namespace orbyx {

// The range of --frames and --energy-every: whole numbers of 1 or more.
inline constexpr ValueRange framesRange = wholeAtLeast(1);

// The command line of the headless mode.
struct HeadlessOptions {
    std::string scenario;
    int frames = 100;
    double accuracy = defaultAccuracy;
    double softening = defaultSoftening;
    std::string csvPath;           // empty: standard output
    int energyEvery = 0;           // write the energy error every this many frames; 0: not at all
    std::string energyPath;        // where the energy rows go; empty: standard error
    int threads = defaultThreads;  // 0: one per available processor
    int integrator = defaultIntegrator;  // a row of the scheme table
};

// The headless command line, as the usage texts show it after "usage: ".
inline constexpr const char* headlessSynopsis =
    "orbyx --headless SCENARIO [--frames N] [--accuracy A] [--softening S] [--csv FILE] "
    "[--energy-every K] [--energy FILE] [--threads N] [--integrator NAME]";

// True when the command line asks for the headless mode.
bool isHeadlessRequest(int argc, char** argv);

// Reads argv[1..] into options. On a bad command line returns false with the reason in
// problem. N and K must be in framesRange, A, S and the thread count in the ranges of their
// Settings fields, white space around them ignored, NAME the name of a scheme of the table
// ("classic", "hermite"). A value
// may not start with "--": that is an option. --energy FILE without --energy-every writes the
// energy error of every frame.
bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& problem);

}  // namespace orbyx
