#pragma once

#include <string>

namespace orbyx {

// Why this display cannot draw the Fast spheres, empty when it can: found once per process,
// in a context of the views' format, on the GUI thread after QApplication exists.
const std::string& fastDrawingProblem();

}  // namespace orbyx
