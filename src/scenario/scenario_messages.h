#pragma once

#include <string>

#include "scenario/scenario_file.h"

namespace orbyx {

// The scenario reader's and writer's messages, each naming the path.
ScenarioError couldNotCreate(const std::string& path);
ScenarioError couldNotOpen(const std::string& path);
ScenarioError wrongVersion(const std::string& path);
// A FIFO, a device or a socket, which is refused before anything is read from it.
ScenarioError notARegularFile(const std::string& path);
// A file that cannot be used as it stands; line counts from 1.
ScenarioError damaged(const std::string& path, int line, const std::string& reason);

}  // namespace orbyx
