/*
 * Checks the two steps that read the program's arguments: splitCommandLine sets aside the words
 * that begin with two dashes and joins the rest, and scenarioPathFromCommandLine takes the
 * scenario path out of one text.
 */
#include <gtest/gtest.h>

#include "controls/command_line.h"

namespace orbyx {
namespace {

struct SplitCase {
    std::vector<std::string> arguments;
    std::string text;
    std::vector<std::string> options;
};

TEST(CommandLine, OptionsAreSetAsideAndTheRestJoinedWithSingleSpaces) {
    const SplitCase cases[] = {
        {{}, "", {}},
        {{"my file.orx"}, "my file.orx", {}},
        {{"two", "words"}, "two words", {}},
        {{"--help"}, "", {"--help"}},
        {{"a.orx", "--unknown", "b"}, "a.orx b", {"--unknown"}},
        {{"-single-dash.orx"}, "-single-dash.orx", {}},
        {{"\"quoted", "path.orx\""}, "\"quoted path.orx\"", {}},
    };
    for (const SplitCase& c : cases) {
        const CommandLine line = splitCommandLine(c.arguments);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.options, c.options);
    }
}

TEST(CommandLine, QuotesAroundThePathAreRemoved) {
    // Quotes count only when the text begins with one. The path then runs to the next quote, or to
    // the end if none follows, so "/tmp/a b.orx" trailing words loses its last two words, while
    // in"side".orx stays whole.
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
