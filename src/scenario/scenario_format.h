#pragma once

#include <string>

namespace orbyx {

// The text of a scenario file for the current Settings and BodyList: the header line, then
// one line per body, newest first.
std::string formatScenario();

}  // namespace orbyx
