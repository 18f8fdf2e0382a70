#include "desktop/window_placement.h"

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
