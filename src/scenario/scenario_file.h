#pragma once

#include <string>

namespace orbyx {

// The version word every scenario file starts with.
inline constexpr const char* scenarioVersion = "2.0.002";
// Longest path scenarioPath holds.
inline constexpr std::size_t maxScenarioPathLength = 255;

// The one shared path of the scenario file, used by the reader, the writer and the file
// dialogs. Set it only through setScenarioPath.
extern std::string scenarioPath;

// Stores path into scenarioPath and returns 1; a path longer than maxScenarioPathLength is
// refused with a message and returns 0, leaving scenarioPath as it was.
int setScenarioPath(const std::string& path);

// Reads scenarioPath into Settings and the BodyList. Returns 1 when read, 0 when refused
// (the message has been shown through Dialogs).
int readScenario();

// Writes Settings and the BodyList to scenarioPath. Returns 1 when written, 0 when the file
// could not be created (the message has been shown; an existing file is left intact).
int writeScenario();

}  // namespace orbyx
