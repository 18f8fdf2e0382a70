#pragma once

#include <optional>
#include <span>
#include <string>

#include "model/settings.h"
#include "platform/message.h"
#include "platform/program_options.h"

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
    double maxEnergyError = 0.0;         // stop at the first frame whose |dE/E| passes it; 0: never
    double mergeDistance = 0.0;          // merge bodies whose centres come this close; 0: never
};

// The headless command line, as the usage texts show it after "usage: ".
inline constexpr const char* headlessSynopsis =
    "orbyx --headless SCENARIO [--frames N] [--accuracy A] [--softening S] [--csv FILE] "
    "[--energy-every K] [--energy FILE] [--threads N] [--integrator NAME] "
    "[--max-energy-error X] [--merge DISTANCE]";

// One option of the headless mode: how it is given and described, and how its value is taken.
struct HeadlessOption {
    ProgramOption option;
    // Stores the value into options; false when it is not a value of this option.
    bool (*take)(const std::string& value, HeadlessOptions& options);
};

// The --headless flag itself.
const ProgramOption& headlessFlag();
// The options of the headless mode, in the order --help lists them (the flag not among them).
std::span<const HeadlessOption> headlessOptionTable();

// Takes the headless options and the scenario out of arguments read against headlessFlag(),
// the table and other options (which it leaves alone). Every word is the scenario, so exactly
// one must be given. N and K must be in framesRange, A, S and the thread count in the ranges
// of their Settings fields, white space around them ignored, NAME the name of a scheme of the
// table ("classic", "hermite"), X 0 or more and DISTANCE above 0.
// --energy FILE without --energy-every writes the energy error of every frame. Returns the
// reason the command line is refused.
std::optional<Message> takeHeadlessOptions(const ProgramArguments& arguments,
                                           HeadlessOptions& options);

// Reads argv[1..], a headless command line and nothing else, into options as
// takeHeadlessOptions does. On a bad command line returns false with the reason in problem.
bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& problem);

}  // namespace orbyx
