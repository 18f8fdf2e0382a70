#pragma once

#include <string>

namespace orbyx {

// Replaces the file at path with text, or leaves it exactly as it was. The text goes into a
// new file beside the target, which is renamed over it only when every write, the flush to
// disk and the close succeeded. An existing target keeps its permissions, and a symbolic link
// keeps pointing where it did. An existing target that is not a regular file (a device such
// as /dev/null) is written in place. Returns false on any failure.
bool replaceFile(const std::string& path, const std::string& text);

}  // namespace orbyx
