#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message.h"

namespace orbyx {

// One option of the program's command line, read the way Qt's command-line parser reads
// options: "--name", and where it takes a value "--name VALUE" or "--name=VALUE".
struct ProgramOption {
    std::string_view name;       // "frames", given as --frames
    std::string_view valueName;  // "N" where the option takes a value; empty where it takes none
    const char* help;            // its line in --help, marked with ORBYX_TRANSLATABLE
    char shortName = '\0';       // 'h' where -h gives it too
    bool singleDash = false;     // also given as -name (Qt's own options are)
};

// An option found on the command line with its value (empty for one without a value).
struct GivenOption {
    const ProgramOption* option;
    std::string value;
};

struct ProgramArguments {
    std::vector<GivenOption> options;  // in the order given
    std::vector<std::string> words;    // every other argument, in order
};

// What readProgramArguments found, or the reason it refused the command line.
struct ArgumentsRead {
    ProgramArguments arguments;
    std::optional<Message> problem;
};

// Reads the arguments after the program name against the options. A word that starts with
// "--" must name an option ("unknown option --x" otherwise); a value may not start with "--"
// (the next option); after a lone "--" every argument is a word. A word with one dash that
// names no option is a word, so that it stays part of a scenario path.
ArgumentsRead readProgramArguments(std::span<const std::string> arguments,
                                   std::span<const ProgramOption* const> options);

// The value of the last time the option was given; nothing when it was not given.
std::optional<std::string> givenValue(const ProgramArguments& arguments,
                                      const ProgramOption& option);

// The column --help starts the descriptions of these options in: two past the widest synopsis
// ("  -h, --help", "  --frames N"), at most 22.
std::size_t optionHelpColumn(std::span<const ProgramOption* const> options);

// One line per option for --help, translated: "  -h, --help          what it does\n", the
// descriptions in the column given (a longer synopsis pushes its own two spaces further).
std::string optionHelpLines(std::span<const ProgramOption* const> options, std::size_t column);

}  // namespace orbyx
