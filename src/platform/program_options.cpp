/*
 * Reads a command line into options and plain words, and lays out the help text for the same
 * option table. Reading goes left to right and stops at the first problem, so the result then
 * holds just what came before it. Results point into the caller's option table, which must outlive
 * them. For help, optionHelpColumn() measures the synopses and optionHelpLines() pads to the
 * column it is given.
 */
#include "platform/program_options.h"

#include <algorithm>

namespace orbyx {

namespace {

// An argument split into the option name it gives and the value after "=", if any.
struct OptionWord {
    std::string_view name;
    std::optional<std::string_view> value;
};

OptionWord splitOptionWord(std::string_view body) {
    // The first "=" splits, so "frames=a=b" has the value "a=b". "frames=" has an empty value,
    // which differs from having none. Both parts are views into the argument.
    const std::size_t equals = body.find('=');
    if (equals == std::string_view::npos) {
        return {body, std::nullopt};
    }
    return {body.substr(0, equals), body.substr(equals + 1)};
}

const ProgramOption* findLongOption(std::string_view name,
                                    std::span<const ProgramOption* const> options) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const ProgramOption* o) { return o->name == name; });
    return found != options.end() ? *found : nullptr;
}

// The option a one-dash word names: its short name, or its name where it takes one dash.
const ProgramOption* findSingleDashOption(std::string_view name,
                                          std::span<const ProgramOption* const> options) {
    // The first match in table order wins. Short names do not combine: "-ab" is looked up as the
    // name "ab", not as "-a" and "-b".
    const auto found = std::find_if(options.begin(), options.end(), [&](const ProgramOption* o) {
        return (o->singleDash && o->name == name) ||
               (o->shortName != '\0' && name.size() == 1 && name[0] == o->shortName);
    });
    return found != options.end() ? *found : nullptr;
}

}  // namespace

ArgumentsRead readProgramArguments(std::span<const std::string> arguments,
                                   std::span<const ProgramOption* const> options) {
    ArgumentsRead read;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            read.arguments.words.insert(read.arguments.words.end(), arguments.begin() + i + 1,
                                        arguments.end());
            break;
        }
        const bool twoDashes = argument.starts_with("--");
        // An empty argument and a lone "-" are words too.
        if (!twoDashes && (argument.size() < 2 || argument[0] != '-')) {
            read.arguments.words.push_back(argument);
            continue;
        }
        const OptionWord word =
            splitOptionWord(std::string_view(argument).substr(twoDashes ? 2 : 1));
        const ProgramOption* option = twoDashes ? findLongOption(word.name, options)
                                                : findSingleDashOption(word.name, options);
        // The option as typed, dashes included but without its value, for the messages:
        // "--frames=5" gives "--frames". Without "=", find() returns npos and substr() keeps the
        // whole argument.
        const std::string given = argument.substr(0, argument.find('='));
        if (option == nullptr) {
            if (twoDashes) {
                read.problem = Message{ORBYX_TRANSLATABLE("orbyx", "unknown option %1"), {given}};
                return read;
            }
            read.arguments.words.push_back(argument);
            continue;
        }
        if (option->valueName.empty()) {
            // Tests for presence, not content, so "--help=" is refused as well.
            if (word.value) {
                read.problem = Message{ORBYX_TRANSLATABLE("orbyx", "%1 takes no value"), {given}};
                return read;
            }
            read.arguments.options.push_back({option, {}});
            continue;
        }
        if (word.value) {
            read.arguments.options.push_back({option, std::string(*word.value)});
            continue;
        }
        // Just two dashes rule a value out: "--frames -5" takes "-5". A value joined by "=" was
        // accepted above, so "--frames=--x" passes.
        if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) {
            read.problem = Message{ORBYX_TRANSLATABLE("orbyx", "%1 needs a value"), {given}};
            return read;
        }
        // The increment consumes the value, so the loop does not read it again as an argument.
        read.arguments.options.push_back({option, arguments[++i]});
    }
    return read;
}

std::optional<std::string> givenValue(const ProgramArguments& arguments,
                                      const ProgramOption& option) {
    std::optional<std::string> value;
    for (const GivenOption& given : arguments.options) {
        // Compares addresses, not names: the caller must pass the same object that the table given
        // to readProgramArguments() points to.
        if (given.option == &option) {
            value = given.value;
        }
    }
    return value;
}

namespace {

std::string optionSynopsis(const ProgramOption& option) {
    std::string synopsis = "  ";
    if (option.shortName != '\0') {
        synopsis += {'-', option.shortName, ',', ' '};
    }
    synopsis += "--";
    synopsis += option.name;
    if (!option.valueName.empty()) {
        synopsis += ' ';
        synopsis += option.valueName;
    }
    return synopsis;
}

}  // namespace

std::size_t optionHelpColumn(std::span<const ProgramOption* const> options) {
    constexpr std::size_t widestColumn = 22;
    std::size_t column = 0;
    for (const ProgramOption* option : options) {
        // "  --frames N" has 12 characters and asks for column 14. The cap keeps one long synopsis
        // from pushing all descriptions far to the right.
        column = std::max(column, std::min(optionSynopsis(*option).size() + 2, widestColumn));
    }
    return column;
}

std::string optionHelpLines(std::span<const ProgramOption* const> options, std::size_t column) {
    std::string lines;
    for (const ProgramOption* option : options) {
        const std::string synopsis = optionSynopsis(*option);
        lines += synopsis;
        // Sizes are unsigned, so the subtraction must run only when the synopsis fits. In column
        // 22, 12 characters get 10 spaces, while 25 get the minimum of two.
        lines.append(synopsis.size() + 2 > column ? 2 : column - synopsis.size(), ' ');
        lines += translated(option->help);
        lines += '\n';
    }
    return lines;
}

}  // namespace orbyx
