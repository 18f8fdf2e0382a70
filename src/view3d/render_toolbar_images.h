#pragma once

#include <QIcon>
#include <vector>

namespace orbyx {

// The 3D view's ten images: Stop, Run, Show CM, the five frames (Fixed, CM, Rotating,
// Moving, Orbit), Decrease and Increase timestep.
std::vector<QIcon> renderToolbarImages();

}  // namespace orbyx
