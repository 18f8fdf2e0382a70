/*
 * Turns a headless command line into HeadlessOptions. One table pairs each option's name and help
 * text with the function that checks and stores its value, and both entry points work from it.
 * parseHeadlessOptions hands pointers to the table's entries to the argument reader, then passes
 * the result to takeHeadlessOptions, which can also be called directly with arguments read against
 * a larger table. Options are recognised by the address of their ProgramOption, so the reader must
 * be given these very objects, not copies. After a refusal the options may be partly filled.
 */
#include "headless/headless_options.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "scenario/scenario_numbers.h"
#include "scenario/scenario_words.h"
#include "sim/integration_schemes.h"

namespace orbyx {

namespace {

// A number given with white space around it, " 5" or "5 ", is the number.
std::string withoutSurroundingSpace(const std::string& word) {
    // The two bounds close in on the word: " 5 " ends with first = 1 and end = 2, giving "5". A
    // word of nothing but white space leaves them equal and gives an empty string.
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

// Reads word as a number of field's type into field when it lies in range.
template <typename Number>
bool takeNumber(const std::string& word, Number& field, const ValueRange& range) {
    // The number is read into a local, so a refused value leaves the field as it was. The range is
    // checked as a double, which holds every int exactly.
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
    field = read;
    return true;
}

bool takeFrames(const std::string& value, HeadlessOptions& options) {
    return takeNumber(value, options.frames, framesRange);
}

bool takeAccuracy(const std::string& value, HeadlessOptions& options) {
    return takeNumber(value, options.accuracy, accuracyRange);
}

bool takeSoftening(const std::string& value, HeadlessOptions& options) {
    return takeNumber(value, options.softening, softeningRange);
}

// An empty path is refused because an empty csvPath already means standard output. Unlike the
// numbers, a path keeps any white space around it.
bool takeCsvPath(const std::string& value, HeadlessOptions& options) {
    options.csvPath = value;
    return !value.empty();
}

// framesRange starts at 1, so 0 cannot be given and stays free to mean that no interval was
// chosen, which takeHeadlessOptions relies on.
bool takeEnergyEvery(const std::string& value, HeadlessOptions& options) {
    return takeNumber(value, options.energyEvery, framesRange);
}

bool takeEnergyPath(const std::string& value, HeadlessOptions& options) {
    options.energyPath = value;
    return !value.empty();
}

bool takeThreads(const std::string& value, HeadlessOptions& options) {
    return takeNumber(value, options.threads, threadsRange);
}

// A negative row marks an unknown name. It is stored before the check, so the field is no valid
// row after a refusal.
bool takeIntegrator(const std::string& value, HeadlessOptions& options) {
    options.integrator = schemeRow(value);
    return options.integrator >= 0;
}

bool takeMaxEnergyError(const std::string& value, HeadlessOptions& options) {
    return takeNumber(value, options.maxEnergyError, energyWarningRange);
}

bool takeMergeDistance(const std::string& value, HeadlessOptions& options) {
    return takeNumber(value, options.mergeDistance, mergeDistanceRange);
}

const ProgramOption headlessFlagOption{
    "headless", "", ORBYX_TRANSLATABLE("orbyx", "run SCENARIO with no windows, its frames as CSV")};

// A new option needs a row here and its take function; headlessSynopsis in the header is a
// separate text to keep in step.
const HeadlessOption headlessOptions[] = {
    {{"frames", "N", ORBYX_TRANSLATABLE("orbyx", "frames to record, frame 0 first (default 100)")},
     takeFrames},
    {{"accuracy", "A",
      ORBYX_TRANSLATABLE("orbyx", "step accuracy, above 0 (default as on the Orbyx page)")},
     takeAccuracy},
    {{"softening", "S",
      ORBYX_TRANSLATABLE("orbyx", "softening, 0 or more (default as on the Orbyx page)")},
     takeSoftening},
    {{"csv", "FILE",
      ORBYX_TRANSLATABLE("orbyx", "write the frames to FILE (default: standard output)")},
     takeCsvPath},
    {{"energy-every", "K",
      ORBYX_TRANSLATABLE("orbyx", "write the relative energy error of every K-th frame")},
     takeEnergyEvery},
    {{"energy", "FILE",
      ORBYX_TRANSLATABLE("orbyx", "write the energy errors to FILE (default: standard error)")},
     takeEnergyPath},
    {{"threads", "N",
      ORBYX_TRANSLATABLE("orbyx", "threads of a large run, 0: one per processor (default 0)")},
     takeThreads},
    {{"integrator", "NAME",
      ORBYX_TRANSLATABLE("orbyx", "integration scheme: hermite (the default) or classic")},
     takeIntegrator},
    {{"max-energy-error", "X",
      ORBYX_TRANSLATABLE("orbyx", "stop with status 65 once |dE/E| of a frame passes X")},
     takeMaxEnergyError},
    {{"merge", "DISTANCE",
      ORBYX_TRANSLATABLE("orbyx", "merge bodies whose centres come within DISTANCE")},
     takeMergeDistance},
};

// Compares addresses, not names. Null means the option is the flag itself or belongs to another
// table, and takeHeadlessOptions passes over it.
const HeadlessOption* findHeadlessOption(const ProgramOption* option) {
    const auto found = std::find_if(std::begin(headlessOptions), std::end(headlessOptions),
                                    [&](const HeadlessOption& o) { return &o.option == option; });
    return found != std::end(headlessOptions) ? found : nullptr;
}

}  // namespace

const ProgramOption& headlessFlag() {
    return headlessFlagOption;
}

std::span<const HeadlessOption> headlessOptionTable() {
    return headlessOptions;
}

std::optional<Message> takeHeadlessOptions(const ProgramArguments& arguments,
                                           HeadlessOptions& options) {
    // Values are taken in the order of the list, so a later value for the same option replaces an
    // earlier one, and the first bad value ends the reading before the flag and the scenario are
    // checked.
    for (const GivenOption& given : arguments.options) {
        const HeadlessOption* option = findHeadlessOption(given.option);
        if (option != nullptr && !option->take(given.value, options)) {
            return Message{ORBYX_TRANSLATABLE("orbyx", "bad value for %1: %2"),
                           {"--" + std::string(option->option.name), given.value}};
        }
    }
    if (!givenValue(arguments, headlessFlagOption)) {
        return Message{ORBYX_TRANSLATABLE("orbyx", "not a headless command line"), {}};
    }
    if (arguments.words.size() > 1) {
        return Message{ORBYX_TRANSLATABLE("orbyx", "more than one scenario: %1"),
                       {arguments.words[1]}};
    }
    // A single empty word counts as no scenario.
    if (arguments.words.empty() || arguments.words.front().empty()) {
        return Message{ORBYX_TRANSLATABLE("orbyx", "no scenario file given"), {}};
    }
    options.scenario = arguments.words.front();
    // An interval of 0 here can only mean that --energy-every was not given, so naming a file asks
    // for every frame.
    if (!options.energyPath.empty() && options.energyEvery == 0) {
        options.energyEvery = 1;
    }
    return std::nullopt;
}

bool parseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& problem) {
    std::vector<const ProgramOption*> table{&headlessFlagOption};
    for (const HeadlessOption& option : headlessOptions) {
        table.push_back(&option.option);
    }
    // Skips the program name, so argc must be at least 1.
    const std::vector<std::string> words(argv + 1, argv + argc);
    const ArgumentsRead read = readProgramArguments(words, table);
    // A problem found by the reader comes first; takeHeadlessOptions is then not called and the
    // options stay untouched.
    std::optional<Message> refusal =
        read.problem ? read.problem : takeHeadlessOptions(read.arguments, options);
    if (refusal) {
        problem = messageText(*refusal);
        return false;
    }
    return true;
}

}  // namespace orbyx
