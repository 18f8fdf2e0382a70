#pragma once

#include <optional>
#include <string>

namespace orbyx {

struct Settings;
struct BodyList;

// The text of a scenario file for parameters and list: the header line, then one line per
// body, newest first. Nothing when a real is not finite: the reader would refuse that file.
std::optional<std::string> formatScenario(const Settings& parameters, const BodyList& list);

}  // namespace orbyx
