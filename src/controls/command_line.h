#pragma once

#include <string>
#include <vector>

namespace orbyx {

// The program's arguments split the way the entry point reads them: every argument that
// starts with "--" is an option; the others, joined with single spaces, are the command
// line that may name a scenario.
struct CommandLine {
    std::vector<std::string> options;
    std::string text;
};

CommandLine splitCommandLine(const std::vector<std::string>& arguments);

// The scenario path a non-empty command line names: a leading double quote is dropped and
// the path ends at the next double quote, if any; otherwise the whole line, spaces and
// further words included, is the path.
std::string scenarioPathFromCommandLine(const std::string& text);

}  // namespace orbyx
