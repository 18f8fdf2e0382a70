#pragma once

#include <string>

namespace orbyx {

struct Settings;
struct BodyList;

// The text of a scenario file for parameters and list: the header line, then one line per
// body, newest first.
std::string formatScenario(const Settings& parameters, const BodyList& list);

}  // namespace orbyx
