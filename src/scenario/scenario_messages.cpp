/*
 * Builds the errors that a scenario read or write ends with: a translatable pattern and its
 * arguments, listed in the order of %1, %2 and %3, go through messageText into one ScenarioError.
 */
#include "scenario/scenario_messages.h"

#include "platform/message.h"

namespace orbyx {

ScenarioError couldNotCreate(const std::string& path) {
    return {messageText({ORBYX_TRANSLATABLE("orbyx", "Could not create file %1"), {path}})};
}

ScenarioError couldNotOpen(const std::string& path) {
    return {messageText({ORBYX_TRANSLATABLE("orbyx", "Could not open file %1"), {path}})};
}

ScenarioError wrongVersion(const std::string& path) {
    return {messageText(
        {ORBYX_TRANSLATABLE("orbyx", "%1 was not saved with Orbyx3D version %2...Sorry."),
         {path, scenarioVersion}})};
}

ScenarioError notARegularFile(const std::string& path) {
    return {messageText(
        {ORBYX_TRANSLATABLE("orbyx", "Could not open file %1: it is not a regular file."),
         {path}})};
}

ScenarioError damaged(const std::string& path, int line, const std::string& reason) {
    return {messageText({ORBYX_TRANSLATABLE("orbyx", "%1 is damaged at line %2: %3."),
                         {path, std::to_string(line), reason}})};
}

std::optional<ScenarioError> checkScenarioPath(const std::string& path) {
    // size() counts bytes, not characters; a path of exactly maxScenarioPathLength bytes still
    // passes.
    if (path.size() <= maxScenarioPathLength) {
        return std::nullopt;
    }
    return ScenarioError{
        messageText({ORBYX_TRANSLATABLE("orbyx", "The path %1 is longer than %2 bytes."),
                     {path, std::to_string(maxScenarioPathLength)}})};
}

}  // namespace orbyx
