#pragma once

#include <QRect>

#include "desktop/window_placement.h"

namespace orbyx {

// The client geometry a window recorded at `recorded` opens with: clamped (clampToScreen) to
// the available area of the screen holding its top-left corner, else of the primary screen.
QRect restoredGeometry(const ClientRect& recorded);

// A window's rectangle moved fully onto the available area of the screen holding its centre,
// else of the primary screen, and made no larger than that area.
QRect onScreen(const QRect& window);

// Keeps every dialog the program shows (message boxes, file dialogs, choices, the About box)
// fully on a screen: each is moved there as it is shown, wherever its owner stands. Installs
// itself on the application once; later calls do nothing.
void keepDialogsOnScreen();

}  // namespace orbyx
