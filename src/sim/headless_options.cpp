/*
 * Recognises a headless command line and turns its words into a HeadlessOptions. The parse loop
 * hands its index to readValue by reference, which consumes the word after an option and checks it
 * with the small reader for that option's range. Parsing stops at the first bad word with one
 * problem text, so options may be partly filled when the result is false.
 */
#include "sim/headless_options.h"

#include <cstring>

#include "scenario/scenario_numbers.h"

namespace orbyx {

namespace {

constexpr const char* headlessFlag = "--headless";

bool readFrames(const std::string& word, int& frames) {
    return parseInt(word, frames) == NumberStatus::Ok && frames > 0;
}

// Zero is refused because the integrator's step rule multiplies by accuracy under a square root:
// the step would be 0, which it cannot use. A NaN fails the comparison too.
bool readAccuracy(const std::string& word, double& accuracy) {
    return parseDouble(word, accuracy) == NumberStatus::Ok && accuracy > 0.0;
}

bool readSoftening(const std::string& word, double& softening) {
    return parseDouble(word, softening) == NumberStatus::Ok && softening >= 0.0;
}

// Reads the value after the option at argv[i] with read; advances i past it.
template <typename T, typename Read>
bool readValue(int argc, char** argv, int& i, T& value, Read read, std::string& problem) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
        problem = option + " needs a value";
        return false;
    }
    // The next word is the value whatever it looks like: "--csv --threads" names a file called
    // --threads.
    const std::string word = argv[++i];
    if (!read(word, value)) {
        problem = "bad value for " + option + ": " + word;
        return false;
    }
    return true;
}

bool readThreads(const std::string& word, int& threads) {
    return parseInt(word, threads) == NumberStatus::Ok && threads >= 0;
}

bool readPath(const std::string& word, std::string& path) {
    path = word;
    return !word.empty();
}

}  // namespace

bool isHeadlessRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], headlessFlag) == 0) {
            return true;
        }
    }
    return false;
}

bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& problem) {
    bool headless = false;
    bool haveScenario = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        bool ok = true;
        if (argument == headlessFlag) {
            headless = true;
        } else if (argument == "--frames") {
            ok = readValue(argc, argv, i, options.frames, readFrames, problem);
        } else if (argument == "--accuracy") {
            ok = readValue(argc, argv, i, options.accuracy, readAccuracy, problem);
        } else if (argument == "--softening") {
            ok = readValue(argc, argv, i, options.softening, readSoftening, problem);
        } else if (argument == "--csv") {
            ok = readValue(argc, argv, i, options.csvPath, readPath, problem);
        } else if (argument == "--threads") {
            ok = readValue(argc, argv, i, options.threads, readThreads, problem);
        } else if (argument.starts_with("--")) {
            problem = "unknown option " + argument;
            ok = false;
        } else if (haveScenario) {
            problem = "more than one scenario: " + argument;
            ok = false;
        } else {
            // A word with a single dash also ends up here and is taken as the scenario.
            options.scenario = argument;
            haveScenario = true;
        }
        if (!ok) {
            return false;
        }
    }
    // Also reached when --headless was consumed as another option's value: isHeadlessRequest
    // accepts "--csv --headless", but the loop above reads a path there.
    if (!headless) {
        problem = "not a headless command line";
        return false;
    }
    // An empty argument sets haveScenario as well, so emptiness needs its own test.
    if (!haveScenario || options.scenario.empty()) {
        problem = "no scenario file given";
        return false;
    }
    return true;
}

}  // namespace orbyx
