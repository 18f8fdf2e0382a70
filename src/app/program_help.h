#pragma once

#include <string>
#include <vector>

#include "platform/program_options.h"

namespace orbyx {

// Every option the program reads: its own, the headless mode's and Qt's.
std::vector<const ProgramOption*> programOptions();

// The usage lines printed after a refused command line.
std::string programUsage();

// What --help prints: the usage, every option on a line of its own, the exit statuses.
std::string programHelp();

}  // namespace orbyx
