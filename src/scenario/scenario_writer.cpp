/*
 * Checks the path, formats everything in memory and only then touches the file, so a refused path
 * or a non-finite real leaves it alone.
 */
#include "scenario/file_replace.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_format.h"
#include "scenario/scenario_messages.h"

namespace orbyx {

std::optional<ScenarioError> writeScenario(const std::string& path, const Settings& parameters,
                                           const BodyList& list) {
    if (std::optional<ScenarioError> refused = checkScenarioPath(path)) {
        return refused;
    }
    const std::optional<std::string> text = formatScenario(parameters, list);
    // A non-finite real and a failed replacement give the same message.
    if (!text || !replaceFile(path, *text)) {
        return couldNotCreate(path);
    }
    return std::nullopt;
}

}  // namespace orbyx
