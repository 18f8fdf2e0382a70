#pragma once

#include <array>
#include <optional>

#include "platform/relaxed_atomic.h"

namespace orbyx {

// Where the three windows were: client-area origins in screen pixels and the two views'
// client sizes, in the order of the placement file. Each field is written by the window it
// belongs to and read by others.
struct WindowPlacement {
    RelaxedAtomic<int> controlLeft{0};
    RelaxedAtomic<int> controlTop{0};
    RelaxedAtomic<int> renderLeft{0};
    RelaxedAtomic<int> renderTop{0};
    RelaxedAtomic<int> interactLeft{0};
    RelaxedAtomic<int> interactTop{0};
    RelaxedAtomic<int> renderWidth{0};
    RelaxedAtomic<int> renderHeight{0};
    RelaxedAtomic<int> interactWidth{0};
    RelaxedAtomic<int> interactHeight{0};
};

extern WindowPlacement windowPlacement;
// Set by a complete read of the placement file and by every move of a view.
extern RelaxedAtomic<int> placementValid;

// The ten fields in file order.
std::array<RelaxedAtomic<int>*, 10> placementFields();

// The two views that restore themselves from the record.
enum class PlacedView { Render, Interact };

// A view's client rectangle in screen pixels.
struct ClientRect {
    int left;
    int top;
    int width;
    int height;
};

// The part of a screen that windows may take (without its panels), in screen pixels.
struct ScreenArea {
    int left;
    int top;
    int width;
    int height;
};

// The largest view side restored: a GL view framebuffer of this side is one every driver
// allocates, where one of 20000 is incomplete and one of 32767 crashes drivers.
inline constexpr int largestRestoredSide = 8192;
// The smallest side restored, and the part of a window's width that must lie on the screen
// (with its top edge) for the user to reach it there.
inline constexpr int reachableSide = 64;

// Where a window recorded at `recorded` opens on a screen, so that the user can reach it
// and its GL view can be drawn: each side between reachableSide and the screen's side (at
// most largestRestoredSide). The position stays as recorded while the size does and
// reachableSide of the width and of the height, from the top edge down, lie on the screen;
// otherwise the window is moved fully onto the screen, as near to its place as it goes. So
// a window partly off the screen but reachable opens exactly where it was.
ClientRect clampToScreen(ClientRect recorded, ScreenArea screen);

// Each view records its client origin on every move (which also sets placementValid) and
// its client size on every resize.
void recordViewOrigin(PlacedView view, int left, int top);
void recordViewSize(PlacedView view, int width, int height);

// Where a view being created restores its client area: nothing unless placementValid is set
// and the view's own origin and size are known, from a complete file read or from its own
// records. So a view whose values nothing has recorded keeps the system's placement.
std::optional<ClientRect> viewRestoreRect(PlacedView view);

// Marks both views' values as known; called by a complete read of the placement file.
void markViewPlacementsKnown();

// Puts the record, placementValid and the known marks back to their start (tests only).
void resetWindowPlacement();

}  // namespace orbyx
