#pragma once

#include <QIcon>
#include <vector>

namespace orbyx {

// The InteractWindow's 22 toolbar images, by image index: Stop, Run, the modes Unassisted,
// Circle, Circles, Binary and Ring, the five sizes from Largest to Smallest, the seven
// colours Red, Green, Blue, Magenta, Yellow, Cyan and White, Reflective, Glowing, Ellipse.
std::vector<QIcon> interactToolbarImages();

}  // namespace orbyx
