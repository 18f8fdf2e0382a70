/*
 * Checks how a command line is split into options and plain words, how problems and help text are
 * worded, and how the result is passed on. The ProgramOptions tests read through readWords()
 * against a three-option table, and compare the options by address and the words by text. A
 * reading gives either arguments or a problem, so a test asserts which of the two it has before it
 * looks further. The CommandLine tests take the later steps: toolkit options rewritten with one
 * dash, leftover words joined by spaces, and the scenario path freed of its quotes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "controls/command_line.h"
#include "platform/message.h"
#include "platform/program_options.h"

namespace orbyx {
namespace {

// The empty second member marks an option that takes no value: "--flag=yes" is refused below,
// while "--count" must have one.
const ProgramOption flag{"flag", "", "a flag", 'f'};
const ProgramOption valued{"count", "N", "a value"};
// '\0' leaves the option without a letter, and the final true lets it be written with one dash
// too: "-platform" is read as an option, "-count" as a word.
const ProgramOption toolkit{"platform", "NAME", "a toolkit option", '\0', true};
const ProgramOption* const table[] = {&flag, &valued, &toolkit};

ArgumentsRead readWords(const std::vector<std::string>& words) {
    return readProgramArguments(words, table);
}

TEST(ProgramOptions, OptionsAreReadAsQtReadsThemAndTheRestAreWordsInOrder) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::pair<const ProgramOption*, std::string>> options;
        std::vector<std::string> words;
    };
    // The text is split at the first '=', so "--count=a=b" gives "a=b". One leading dash does not
    // stop "-5" or "-" from being a value, and a lone "--" is dropped while what follows it stays
    // a word.
    const Case cases[] = {
        {{}, {}, {}},
        {{"two", "words"}, {}, {"two", "words"}},
        {{"--flag", "a.orx"}, {{&flag, ""}}, {"a.orx"}},
        {{"-f"}, {{&flag, ""}}, {}},
        {{"--count", "3", "x"}, {{&valued, "3"}}, {"x"}},
        {{"--count=3"}, {{&valued, "3"}}, {}},
        {{"--count=a=b"}, {{&valued, "a=b"}}, {}},
        {{"--count", "-5"}, {{&valued, "-5"}}, {}},
        {{"--count", "-"}, {{&valued, "-"}}, {}},
        {{"-platform", "offscreen"}, {{&toolkit, "offscreen"}}, {}},
        {{"--platform", "offscreen"}, {{&toolkit, "offscreen"}}, {}},
        {{"-platform=offscreen"}, {{&toolkit, "offscreen"}}, {}},
        // A one-dash word that names no option stays part of the scenario path.
        {{"-count", "-single-dash.orx", "-"}, {}, {"-count", "-single-dash.orx", "-"}},
        {{"a", "--", "--flag", "--count"}, {}, {"a", "--flag", "--count"}},
        {{"--flag", "--flag"}, {{&flag, ""}, {&flag, ""}}, {}},
    };
    for (const Case& c : cases) {
        const ArgumentsRead read = readWords(c.arguments);
        // The streamed text is evaluated when the assertion fails, so the problem is dereferenced
        // just when there is one.
        ASSERT_FALSE(read.problem) << messageText(*read.problem);
        std::vector<std::pair<const ProgramOption*, std::string>> options;
        for (const GivenOption& given : read.arguments.options) {
            options.emplace_back(given.option, given.value);
        }
        EXPECT_EQ(options, c.options) << c.arguments.size();
        EXPECT_EQ(read.arguments.words, c.words);
    }
}

TEST(ProgramOptions, UnknownOptionsAndMissingOrStrayValuesAreRefused) {
    // A message names the option as it was typed, with its own number of dashes and without "=3".
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus", "scene.orx"}, "unknown option --bogus"},
        {{"--bogus=3"}, "unknown option --bogus"},
        {{"--count"}, "--count needs a value"},
        {{"--count", "--flag"}, "--count needs a value"},
        {{"-platform"}, "-platform needs a value"},
        {{"--flag=yes"}, "--flag takes no value"},
    };
    for (const auto& [arguments, problem] : cases) {
        const ArgumentsRead read = readWords(arguments);
        ASSERT_TRUE(read.problem) << problem;
        EXPECT_EQ(messageText(*read.problem), problem);
    }
}

TEST(ProgramOptions, HelpGivesEveryOptionALineWithItsDescriptionInOneColumn) {
    // The longest entry, "  --platform NAME", has 17 characters, and two spaces after it give
    // column 19.
    EXPECT_EQ(optionHelpColumn(table), 19u);
    // A column wider than needed is kept as asked: the descriptions start after 22 characters.
    std::istringstream lines(optionHelpLines(table, 22));
    std::vector<std::string> expected = {
        "  -f, --flag          a flag",
        "  --count N           a value",
        "  --platform NAME     a toolkit option",
    };
    for (const std::string& line : expected) {
        std::string read;
        ASSERT_TRUE(std::getline(lines, read));
        EXPECT_EQ(read, line);
    }
}

TEST(ProgramOptions, AMessagePutsItsArgumentsWhereItsTemplateSays) {
    EXPECT_EQ(messageText({"bad value for %1: %2", {"--frames", "ten"}}),
              "bad value for --frames: ten");
    EXPECT_EQ(messageText({"%2 before %1", {"a", "b"}}), "b before a");
    // A '%' without a digit, and a number without an argument, stay in the text as they are.
    EXPECT_EQ(messageText({"%1 of 100%, %3 missing", {"5"}}), "5 of 100%, %3 missing");
}

TEST(CommandLine, QtOptionsAreHandedToTheToolkitInItsOwnForm) {
    std::vector<const ProgramOption*> options;
    for (const ProgramOption& option : qtOptionTable()) {
        options.push_back(&option);
    }
    // The help option is in the table so that "--help" is known, yet it must not appear among the
    // toolkit's arguments.
    options.push_back(&helpOption());
    const std::vector<std::string> words = {"--platform", "offscreen", "--style=Fusion",
                                            "-reverse",   "--help",    "a.orx"};
    const ArgumentsRead read = readProgramArguments(words, options);
    ASSERT_FALSE(read.problem);
    EXPECT_EQ(toolkitArguments(read.arguments),
              (std::vector<std::string>{"-platform", "offscreen", "-style", "Fusion", "-reverse"}));
    EXPECT_EQ(read.arguments.words, std::vector<std::string>{"a.orx"});
}

TEST(CommandLine, WordsAreJoinedWithSingleSpaces) {
    EXPECT_EQ(commandLineText({}), "");
    EXPECT_EQ(commandLineText({"my file.orx"}), "my file.orx");
    EXPECT_EQ(commandLineText({"\"quoted", "path.orx\""}), "\"quoted path.orx\"");
}

TEST(CommandLine, QuotesAroundThePathAreRemoved) {
    // Quotes count when the text begins with one: the path then runs to the next quote, or to the
    // end if there is none.
    const std::pair<std::string, std::string> cases[] = {
        {"\"/tmp/with space/demo.orx\"", "/tmp/with space/demo.orx"},
        {"\"/tmp/a b.orx\" trailing words", "/tmp/a b.orx"},
        {"\"no closing quote.orx", "no closing quote.orx"},
        {"\"\"", ""},
        {"plain two.orx words", "plain two.orx words"},
        {"in\"side\".orx", "in\"side\".orx"},
    };
    for (const auto& [text, path] : cases) {
        EXPECT_EQ(scenarioPathFromCommandLine(text), path) << text;
    }
}

}  // namespace
}  // namespace orbyx
