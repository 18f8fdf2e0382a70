#include "scenario/file_replace.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_format.h"
#include "scenario/scenario_messages.h"

namespace orbyx {

int writeScenario() {
    const std::string path = scenarioPath;
    if (!scenarioPathFits(path)) {
        return 0;
    }
    if (!replaceFile(path, formatScenario())) {
        showCouldNotCreate(path);
        return 0;
    }
    return 1;
}

}  // namespace orbyx
