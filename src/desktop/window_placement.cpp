#include "desktop/window_placement.h"

#include <algorithm>

namespace orbyx {

WindowPlacement windowPlacement;
RelaxedAtomic<int> placementValid{0};

namespace {

constexpr int originKnown = 1;
constexpr int sizeKnown = 2;

// Per view, which of its values have been recorded or read.
RelaxedAtomic<int> renderKnown{0};
RelaxedAtomic<int> interactKnown{0};

RelaxedAtomic<int>& knownOf(PlacedView view) {
    return view == PlacedView::Render ? renderKnown : interactKnown;
}

void markKnown(PlacedView view, int bits) {
    RelaxedAtomic<int>& known = knownOf(view);
    known = known | bits;
}

// A side clamped to the range a restored window may have on a screen of side `screenSide`.
int clampSide(int side, int screenSide) {
    const int largest = std::max(reachableSide, std::min(screenSide, largestRestoredSide));
    return std::clamp(side, reachableSide, largest);
}

// A window's start along one axis of a screen, for its recorded and its clamped side: as
// recorded while the side is kept and reachableSide of the window lies on the screen (with
// `wholeLeadingEdge`, nothing of it before the screen's start); otherwise the nearest start
// that puts the window fully on the screen. 64-bit sums: a recorded start may be any int.
int placedStart(int start, int recordedSide, int side, int screenStart, int screenSide,
                bool wholeLeadingEdge) {
    const long long from = start;
    const long long first = screenStart;
    const long long end = first + screenSide;
    const bool reachable = from + side >= first + reachableSide && from + reachableSide <= end &&
                           (!wholeLeadingEdge || from >= first);
    if (side == recordedSide && reachable) {
        return start;
    }
    return static_cast<int>(std::clamp(from, first, std::max(first, end - side)));
}

}  // namespace

std::array<RelaxedAtomic<int>*, 10> placementFields() {
    WindowPlacement& p = windowPlacement;
    return {&p.controlLeft, &p.controlTop,  &p.renderLeft,   &p.renderTop,     &p.interactLeft,
            &p.interactTop, &p.renderWidth, &p.renderHeight, &p.interactWidth, &p.interactHeight};
}

void recordViewOrigin(PlacedView view, int left, int top) {
    if (view == PlacedView::Render) {
        windowPlacement.renderLeft = left;
        windowPlacement.renderTop = top;
    } else {
        windowPlacement.interactLeft = left;
        windowPlacement.interactTop = top;
    }
    markKnown(view, originKnown);
    placementValid = 1;
}

void recordViewSize(PlacedView view, int width, int height) {
    if (view == PlacedView::Render) {
        windowPlacement.renderWidth = width;
        windowPlacement.renderHeight = height;
    } else {
        windowPlacement.interactWidth = width;
        windowPlacement.interactHeight = height;
    }
    markKnown(view, sizeKnown);
}

std::optional<ClientRect> viewRestoreRect(PlacedView view) {
    if (placementValid == 0 || knownOf(view) != (originKnown | sizeKnown)) {
        return std::nullopt;
    }
    if (view == PlacedView::Render) {
        return ClientRect{windowPlacement.renderLeft, windowPlacement.renderTop,
                          windowPlacement.renderWidth, windowPlacement.renderHeight};
    }
    return ClientRect{windowPlacement.interactLeft, windowPlacement.interactTop,
                      windowPlacement.interactWidth, windowPlacement.interactHeight};
}

ClientRect clampToScreen(ClientRect recorded, ScreenArea screen) {
    const int width = clampSide(recorded.width, screen.width);
    const int height = clampSide(recorded.height, screen.height);
    // The top edge is where the window is grabbed: none of it may lie above the screen.
    return {placedStart(recorded.left, recorded.width, width, screen.left, screen.width, false),
            placedStart(recorded.top, recorded.height, height, screen.top, screen.height, true),
            width, height};
}

void markViewPlacementsKnown() {
    markKnown(PlacedView::Render, originKnown | sizeKnown);
    markKnown(PlacedView::Interact, originKnown | sizeKnown);
}

void resetWindowPlacement() {
    for (RelaxedAtomic<int>* field : placementFields()) {
        *field = 0;
    }
    placementValid = 0;
    renderKnown = 0;
    interactKnown = 0;
}

}  // namespace orbyx
