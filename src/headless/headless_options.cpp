/*
 * Recognises a headless command line and reads it into HeadlessOptions. parseHeadlessOptions walks
 * the words once, and for an option with a value readValue fetches the next word and gives it to a
 * small reader that parses it and checks its range. The first bad word ends the walk with a
 * message in problem, and options may by then be partly filled. Rules that involve several words
 * are checked after the walk, so the order of the options does not matter.
 */
#include "headless/headless_options.h"

#include <cstring>
#include <string_view>

#include "scenario/scenario_numbers.h"
#include "scenario/scenario_words.h"

namespace orbyx {

namespace {

constexpr const char* headlessFlag = "--headless";

// A number given with white space around it, " 5" or "5 ", is the number.
std::string withoutSurroundingSpace(const std::string& word) {
    std::size_t first = 0;
    std::size_t end = word.size();
    while (first < end && isCSpace(static_cast<unsigned char>(word[first]))) {
        ++first;
    }
    // The bound on first makes a word of nothing but white space come out empty.
    while (end > first && isCSpace(static_cast<unsigned char>(word[end - 1]))) {
        --end;
    }
    return word.substr(first, end - first);
}

// Refusing 0 also lets parseHeadlessOptions take an energyEvery of 0 to mean that the option was
// not given.
bool readPositiveCount(const std::string& word, int& count) {
    return parseInt(withoutSurroundingSpace(word), count) == NumberStatus::Ok && count > 0;
}

// Written as a comparison that must hold, so a NaN is refused as well.
bool readAccuracy(const std::string& word, double& accuracy) {
    return parseDouble(withoutSurroundingSpace(word), accuracy) == NumberStatus::Ok &&
           accuracy > 0.0;
}

// Unlike the accuracy, the softening may be exactly 0.
bool readSoftening(const std::string& word, double& softening) {
    return parseDouble(withoutSurroundingSpace(word), softening) == NumberStatus::Ok &&
           softening >= 0.0;
}

// Reads the value after the option at argv[i] with read; advances i past it. A word that
// starts with "--" is the next option, not a value.
template <typename T, typename Read>
bool readValue(int argc, char** argv, int& i, T& value, Read read, std::string& problem) {
    const std::string option = argv[i];
    // A single dash does not count as an option: "--accuracy -1" gets as far as the reader and is
    // reported as a bad value, not a missing one.
    if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        problem = option + " needs a value";
        return false;
    }
    // Leaves i on the value, so the caller's loop increment moves on to the next argument.
    const std::string word = argv[++i];
    if (!read(word, value)) {
        problem = "bad value for " + option + ": " + word;
        return false;
    }
    return true;
}

bool readThreads(const std::string& word, int& threads) {
    return parseInt(withoutSurroundingSpace(word), threads) == NumberStatus::Ok && threads >= 0;
}

// The path is taken as typed, since spaces can belong to a file name. An empty one is refused
// because an empty path in HeadlessOptions selects the standard stream.
bool readPath(const std::string& word, std::string& path) {
    path = word;
    return !word.empty();
}

}  // namespace

// The flag may stand anywhere after the program name. It cannot be mistaken for an option's value,
// as readValue accepts none that starts with "--".
bool isHeadlessRequest(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], headlessFlag) == 0) {
            return true;
        }
    }
    return false;
}

// An option given twice keeps its last value, whereas a second scenario is an error.
bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& problem) {
    bool headless = false;
    bool haveScenario = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        bool ok = true;
        if (argument == headlessFlag) {
            headless = true;
        } else if (argument == "--frames") {
            ok = readValue(argc, argv, i, options.frames, readPositiveCount, problem);
        } else if (argument == "--accuracy") {
            ok = readValue(argc, argv, i, options.accuracy, readAccuracy, problem);
        } else if (argument == "--softening") {
            ok = readValue(argc, argv, i, options.softening, readSoftening, problem);
        } else if (argument == "--csv") {
            ok = readValue(argc, argv, i, options.csvPath, readPath, problem);
        } else if (argument == "--energy-every") {
            ok = readValue(argc, argv, i, options.energyEvery, readPositiveCount, problem);
        } else if (argument == "--energy") {
            ok = readValue(argc, argv, i, options.energyPath, readPath, problem);
        } else if (argument == "--threads") {
            ok = readValue(argc, argv, i, options.threads, readThreads, problem);
        } else if (argument.starts_with("--")) {
            // Must come after the known options and before the scenario branches, or a mistyped
            // option would be taken for a scenario file.
            problem = "unknown option " + argument;
            ok = false;
        } else if (haveScenario) {
            problem = "more than one scenario: " + argument;
            ok = false;
        } else {
            options.scenario = argument;
            haveScenario = true;
        }
        if (!ok) {
            return false;
        }
    }
    if (!headless) {
        problem = "not a headless command line";
        return false;
    }
    // An empty argument counts as a scenario in the loop and is turned down here.
    if (!haveScenario || options.scenario.empty()) {
        problem = "no scenario file given";
        return false;
    }
    // Done after the loop so that an explicit "--energy-every 5" wins whether it stands before or
    // after "--energy".
    if (!options.energyPath.empty() && options.energyEvery == 0) {
        options.energyEvery = 1;
    }
    return true;
}

}  // namespace orbyx
