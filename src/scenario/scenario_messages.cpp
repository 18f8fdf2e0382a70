#include "scenario/scenario_messages.h"

#include "platform/dialogs.h"
#include "scenario/scenario_file.h"

namespace orbyx {

namespace {

void show(const std::string& text) {
    dialogs().messageBox(text, "", MessageButtons::Ok);
}

}  // namespace

void showCouldNotCreate(const std::string& path) {
    show("Could not create file " + path);
}

void showCouldNotOpen(const std::string& path) {
    show("Could not open file " + path);
}

void showWrongVersion(const std::string& path) {
    show(path + " was not saved with Orbyx3D version " + scenarioVersion + "...Sorry.");
}

void showDamaged(const std::string& path, int line, const std::string& reason) {
    show(path + " is damaged at line " + std::to_string(line) + ": " + reason + ".");
}

bool scenarioPathFits(const std::string& path) {
    if (path.size() <= maxScenarioPathLength) {
        return true;
    }
    show("The path " + path + " is longer than " + std::to_string(maxScenarioPathLength) +
         " characters.");
    return false;
}

}  // namespace orbyx
