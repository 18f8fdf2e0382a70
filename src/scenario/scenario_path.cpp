/*
 * Holds one shared path; a refused replacement returns 0 and leaves the old one.
 */
#include "scenario/scenario_file.h"
#include "scenario/scenario_messages.h"

namespace orbyx {

std::string scenarioPath = "orbyx.orx";

int setScenarioPath(const std::string& path) {
    if (!scenarioPathFits(path)) {
        return 0;
    }
    scenarioPath = path;
    return 1;
}

}  // namespace orbyx
