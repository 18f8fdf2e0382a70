#pragma once

#include <QIcon>
#include <vector>

namespace orbyx {

// The 3D view's image list: Stop, Run, Show CM, the reference frames' images, Decrease and
// Increase timestep, Show trails. The toolbar entries and the reference frames name their
// images by index into it.
std::vector<QIcon> renderToolbarImages();

}  // namespace orbyx
