#pragma once

#include <QRect>

#include "desktop/window_placement.h"

namespace orbyx {

// The client geometry a window recorded at `recorded` opens with: clamped (clampToScreen) to
// the available area of the screen holding its top-left corner, else of the primary screen.
QRect restoredGeometry(const ClientRect& recorded);

}  // namespace orbyx
