#pragma once

#include <string>

namespace orbyx {

// Replaces the file at path with text, or leaves it exactly as it was. The text goes into a
// new file beside the target, which is renamed over it only when every write, the flush to
// disk and the close succeeded; temporary files that killed saves left in that folder more
// than a minute ago are removed first. An existing target keeps its permissions, and a
// symbolic link keeps pointing where it did; one whose target does not exist yet creates it.
// A writable file in a folder that takes no new file is written in place, as a plain write
// would, every write, the flush and the close checked. What exists and is not a regular file
// (a folder, a device, a FIFO) is refused untouched. Returns false on any failure.
bool replaceFile(const std::string& path, const std::string& text);

}  // namespace orbyx
