#pragma once

#include <QIcon>

namespace orbyx {

// The tab images of the three parameter pages, 20 by 20, drawn for 1x and 2x screens.
inline constexpr int tabImageSize = 20;
QIcon numericalTabImage();
QIcon viewingTabImage();
QIcon renderingTabImage();

// The Orbyx program icon: a glowing star with a planet on an elliptic orbit.
QIcon orbyxIcon();

}  // namespace orbyx
