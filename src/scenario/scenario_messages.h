#pragma once

#include <string>

namespace orbyx {

// The scenario reader's and writer's message boxes: system default title, one OK button.
void showCouldNotCreate(const std::string& path);
void showCouldNotOpen(const std::string& path);
void showWrongVersion(const std::string& path);
// A file that cannot be used as it stands; line counts from 1.
void showDamaged(const std::string& path, int line, const std::string& reason);

// True when path fits scenarioPath; otherwise shows why and returns false.
bool scenarioPathFits(const std::string& path);

}  // namespace orbyx
