#include "headless/headless_options.h"

#include <cstring>
#include <string_view>
#include <type_traits>

#include "scenario/scenario_numbers.h"
#include "scenario/scenario_words.h"
#include "sim/integration_schemes.h"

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
    while (end > first && isCSpace(static_cast<unsigned char>(word[end - 1]))) {
        --end;
    }
    return word.substr(first, end - first);
}

// A reader of a number within range: an int or a double, as the option's value is.
auto numberIn(const ValueRange& range) {
    return [range](const std::string& word, auto& value) {
        using Number = std::remove_reference_t<decltype(value)>;
        Number read{};
        NumberStatus status = NumberStatus::NotANumber;
        if constexpr (std::is_same_v<Number, int>) {
            status = parseInt(withoutSurroundingSpace(word), read);
        } else {
            status = parseDouble(withoutSurroundingSpace(word), read);
        }
        if (status != NumberStatus::Ok || !isInRange(range, static_cast<double>(read))) {
            return false;
        }
        value = read;
        return true;
    };
}

// Reads the value after the option at argv[i] with read; advances i past it. A word that
// starts with "--" is the next option, not a value.
template <typename T, typename Read>
bool readValue(int argc, char** argv, int& i, T& value, Read read, std::string& problem) {
    const std::string option = argv[i];
    if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        problem = option + " needs a value";
        return false;
    }
    const std::string word = argv[++i];
    if (!read(word, value)) {
        problem = "bad value for " + option + ": " + word;
        return false;
    }
    return true;
}

bool readScheme(const std::string& word, int& row) {
    row = schemeRow(word);
    return row >= 0;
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
            ok = readValue(argc, argv, i, options.frames, numberIn(framesRange), problem);
        } else if (argument == "--accuracy") {
            ok = readValue(argc, argv, i, options.accuracy, numberIn(accuracyRange), problem);
        } else if (argument == "--softening") {
            ok = readValue(argc, argv, i, options.softening, numberIn(softeningRange), problem);
        } else if (argument == "--csv") {
            ok = readValue(argc, argv, i, options.csvPath, readPath, problem);
        } else if (argument == "--energy-every") {
            ok = readValue(argc, argv, i, options.energyEvery, numberIn(framesRange), problem);
        } else if (argument == "--energy") {
            ok = readValue(argc, argv, i, options.energyPath, readPath, problem);
        } else if (argument == "--threads") {
            ok = readValue(argc, argv, i, options.threads, numberIn(threadsRange), problem);
        } else if (argument == "--integrator") {
            ok = readValue(argc, argv, i, options.integrator, readScheme, problem);
        } else if (argument.starts_with("--")) {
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
    if (!haveScenario || options.scenario.empty()) {
        problem = "no scenario file given";
        return false;
    }
    if (!options.energyPath.empty() && options.energyEvery == 0) {
        options.energyEvery = 1;
    }
    return true;
}

}  // namespace orbyx
