#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/program_options.h"

namespace orbyx {

// The options every command line may give, answered before any window exists.
const ProgramOption& helpOption();
const ProgramOption& versionOption();
std::span<const ProgramOption> generalOptionTable();

// Qt's own options (-platform, --style=Fusion, ...), taken with one dash or two and passed on
// to the toolkit.
std::span<const ProgramOption> qtOptionTable();

// The toolkit's arguments among the given options, as it reads them: "-platform", "offscreen".
std::vector<std::string> toolkitArguments(const ProgramArguments& arguments);

// The words of the command line joined with single spaces: the command line that may name
// a scenario.
std::string commandLineText(const std::vector<std::string>& words);

// The scenario path a non-empty command line names: a leading double quote is dropped and
// the path ends at the next double quote, if any; otherwise the whole line, spaces and
// further words included, is the path.
std::string scenarioPathFromCommandLine(const std::string& text);

}  // namespace orbyx
