#pragma once

#include <string>

namespace orbyx {

// The placement file, a bare name: it lives in the current directory of the moment.
inline constexpr const char* placementFileName = "orbyx20.ini";

// Reads up to ten integers into WindowPlacement, in file order, each stored as soon as it is
// read. All ten read: marks the views' values known, sets placementValid and returns 1.
// A missing file, fewer numbers, text that is not a number or a number out of range stops
// the read there and returns 0, leaving placementValid as it was. Whatever follows the
// tenth number is ignored. What is not a regular file (a FIFO) is not read, never waited on.
int readPlacementFile(const std::string& path = placementFileName);

// Writes the ten fields as one line when placementValid is set, as a scenario is saved: the
// old file is replaced only once the new one is wholly written. A file that cannot be
// written is skipped silently.
void writePlacementFile(const std::string& path = placementFileName);

}  // namespace orbyx
