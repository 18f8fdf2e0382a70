#pragma once

#include <string>

namespace orbyx {

// The placement file's name. It is kept in the user's configuration folder (see
// configPlacementPath); older versions kept it in the current directory.
inline constexpr const char* placementFileName = "orbyx20.ini";

// Where the placement file is kept, by the XDG rule: orbyx/orbyx20.ini in $XDG_CONFIG_HOME, or
// in ~/.config where XDG_CONFIG_HOME is unset, empty or not an absolute path. Empty when
// neither names a folder (no absolute HOME either). The arguments are the two variables' values
// (null when unset).
std::string configPlacementPath(const char* xdgConfigHome, const char* home);

// The file a start reads: the configuration folder's where there is one (also one that cannot
// be read), else the current directory's, so that the placements of older versions carry over.
std::string placementPathToRead(const std::string& configPath);

// Reads up to ten integers into WindowPlacement, in file order, each stored as soon as it is
// read. All ten read: marks the views' values known, sets placementValid and returns 1.
// A missing file, fewer numbers, text that is not a number or a number out of range stops
// the read there and returns 0, leaving placementValid as it was. Whatever follows the
// tenth number is ignored. What is not a regular file (a FIFO) is not read, never waited on.
int readPlacementFile(const std::string& path = placementFileName);

// Writes the ten fields as one line when placementValid is set, as a scenario is saved: the
// old file is replaced only once the new one is wholly written. Missing folders of the path are
// made first, for the owner only (as XDG asks). A file that cannot be written, or an empty
// path, is skipped silently.
void writePlacementFile(const std::string& path = placementFileName);

}  // namespace orbyx
