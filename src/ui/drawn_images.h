#pragma once

#include <QIcon>
#include <QImage>
#include <array>

namespace orbyx {

// The tab images of the three parameter pages, 20 by 20, drawn for 1x and 2x screens.
inline constexpr int tabImageSize = 20;
QIcon numericalTabImage();
QIcon viewingTabImage();
QIcon renderingTabImage();

// The Orbyx program icon: a glowing star with a planet on an elliptic orbit, painted at
// each of these pixel sizes (also the sizes installed into the icon theme).
inline constexpr std::array orbyxIconSizes{16, 22, 24, 32, 48, 64, 128, 256};
QIcon orbyxIcon();

// The program icon as one image of `size` by `size` pixels; needs no application object.
QImage orbyxIconImage(int size);

}  // namespace orbyx
