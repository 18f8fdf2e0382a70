/*
 * Assembles error texts by joining fixed wording with the path, and holds the length check on
 * paths.
 */
#include "scenario/scenario_messages.h"

namespace orbyx {

ScenarioError couldNotCreate(const std::string& path) {
    return {"Could not create file " + path};
}

ScenarioError couldNotOpen(const std::string& path) {
    return {"Could not open file " + path};
}

ScenarioError wrongVersion(const std::string& path) {
    return {path + " was not saved with Orbyx3D version " + scenarioVersion + "...Sorry."};
}

ScenarioError notARegularFile(const std::string& path) {
    return {"Could not open file " + path + ": it is not a regular file."};
}

ScenarioError damaged(const std::string& path, int line, const std::string& reason) {
    return {path + " is damaged at line " + std::to_string(line) + ": " + reason + "."};
}

std::optional<ScenarioError> checkScenarioPath(const std::string& path) {
    // The limit is inclusive: 255 bytes pass, 256 are refused.
    if (path.size() <= maxScenarioPathLength) {
        return std::nullopt;
    }
    return ScenarioError{"The path " + path + " is longer than " +
                         std::to_string(maxScenarioPathLength) + " bytes."};
}

}  // namespace orbyx
