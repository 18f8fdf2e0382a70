#pragma once

#include <optional>

#include "frames/reference_frames.h"

namespace orbyx {

// Position units from the centre of the top-down view to its top or bottom edge.
inline constexpr double viewHalfHeight = 632390.0;

// Maps a pixel (px, py) of a width by height client area (y growing downward) to the plane:
// the centre maps to (0, 0), y grows upward and one pixel is 2 * viewHalfHeight / height
// position units both ways. An empty client area has no such point: nullopt.
std::optional<PlanePoint> mapClickToPlane(double px, double py, int width, int height);

}  // namespace orbyx
