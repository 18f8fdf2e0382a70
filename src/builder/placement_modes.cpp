#include "builder/placement_modes.h"

#include <algorithm>
#include "platform/message.h"

#include "builder/orbit_velocities.h"
#include "builder/place_ring.h"
#include "builder/placement_builder.h"
#include "model/body_handles.h"
#include "model/body_list.h"
#include "model/nearest_body.h"

namespace orbyx {

namespace {

// The common first half of every body-creating click except Ring.
Body* placeBody(PlacementState& state, double x, double y) {
    Body* body = createBodyWithNewAttributes(state, x, y);
    if (state.glowing == 1) {
        bodyList.starCount = bodyList.starCount + 1;
    }
    makeStar(body, state.glowing, state.newEmission, bodyList.starCount);
    state.lastPlaced = body->handle;
    return body;
}

// Shows the prompt of the sequence's next step and moves on to it.
void nextStep(PlacementBuilder& builder, const PlacementMode& mode) {
    builder.effects.showStatus(mode.stepPrompts[builder.state.step]);
    ++builder.state.step;
}

void returnToUnassisted(PlacementBuilder& builder) {
    selectOwnCommand(builder, cmdUnassisted);
}

// First click of a centre-body mode. With an empty BodyList there is no body to centre on:
// the click is ignored and the sequence stays at its start.
void pickAnchor(PlacementBuilder& builder, const PlacementMode& mode, double x, double y) {
    Body* anchor = nearestBody(x, y);
    if (anchor == nullptr) {
        return;
    }
    builder.state.anchor = anchor->handle;
    nextStep(builder, mode);
}

// The sequence's centre body. It is gone when Undo or an edit removed it since the first
// click: the sequence is then abandoned, back in Unassisted, and the click does nothing.
Body* anchorOrAbandon(PlacementBuilder& builder) {
    Body* anchor = findBody(bodyList, builder.state.anchor);
    if (anchor == nullptr) {
        returnToUnassisted(builder);
    }
    return anchor;
}

// A body placed exactly on the anchor would make the orbit formulas divide by zero: such a
// click is refused and the sequence keeps waiting for another point.
bool canOrbitAnchor(const Body& anchor, double x, double y) {
    return planeDistance(x, y, anchor) > 0.0;
}

void clickUnassisted(PlacementBuilder& builder, const PlacementMode&, double x, double y) {
    placeBody(builder.state, x, y);
}

// Circle and Circles: the first click picks the centre, a later one places a body in
// circular orbit about it. Returns true when a body was placed.
bool clickCircular(PlacementBuilder& builder, const PlacementMode& mode, double x, double y) {
    PlacementState& state = builder.state;
    if (state.step == 0) {
        pickAnchor(builder, mode, x, y);
        return false;
    }
    Body* anchor = anchorOrAbandon(builder);
    if (anchor == nullptr || !canOrbitAnchor(*anchor, x, y)) {
        return false;
    }
    circularVelocity(*placeBody(state, x, y), *anchor);
    return true;
}

void clickCircle(PlacementBuilder& builder, const PlacementMode& mode, double x, double y) {
    if (clickCircular(builder, mode, x, y)) {
        returnToUnassisted(builder);
    }
}

// The sequence stays at step 1: every further click adds a body about the same centre.
void clickCircles(PlacementBuilder& builder, const PlacementMode& mode, double x, double y) {
    clickCircular(builder, mode, x, y);
}

void clickBinary(PlacementBuilder& builder, const PlacementMode& mode, double x, double y) {
    PlacementState& state = builder.state;
    if (state.step == 0) {
        placeBody(state, x, y);
        state.anchor = nearestBody(x, y)->handle;
        nextStep(builder, mode);
        return;
    }
    Body* anchor = anchorOrAbandon(builder);
    if (anchor == nullptr || !canOrbitAnchor(*anchor, x, y)) {
        return;
    }
    binaryVelocities(*placeBody(state, x, y), *anchor);
    returnToUnassisted(builder);
}

void clickRing(PlacementBuilder& builder, const PlacementMode& mode, double x, double y) {
    PlacementState& state = builder.state;
    if (state.step == 0) {
        pickAnchor(builder, mode, x, y);
        return;
    }
    const Body* anchor = anchorOrAbandon(builder);
    if (anchor == nullptr) {
        return;
    }
    if (state.step == 1) {
        state.firstRadius = planeDistance(x, y, *anchor);
        nextStep(builder, mode);
        return;
    }
    state.secondRadius = planeDistance(x, y, *anchor);
    placeRing(state, *anchor, std::min(state.firstRadius, state.secondRadius),
              std::max(state.firstRadius, state.secondRadius));
    returnToUnassisted(builder);
}

void clickEllipse(PlacementBuilder& builder, const PlacementMode& mode, double x, double y) {
    PlacementState& state = builder.state;
    if (state.step == 0) {
        pickAnchor(builder, mode, x, y);
        return;
    }
    Body* anchor = anchorOrAbandon(builder);
    if (anchor == nullptr) {
        return;
    }
    if (state.step == 1) {
        if (canOrbitAnchor(*anchor, x, y)) {
            placeBody(state, x, y);
            nextStep(builder, mode);
        }
        return;
    }
    if (Body* placed = findBody(bodyList, state.lastPlaced)) {
        ellipticVelocity(*placed, *anchor, x, y);
    }
    returnToUnassisted(builder);
}

// The prompts are literal texts: the entry prompts of Ring and Ellipse write "mode", their
// later prompts "Mode".
constexpr PlacementMode modeRecords[] = {
    {{cmdUnassisted, 2, ORBYX_TRANSLATABLE("orbyx", "Unassisted"), true},
     ORBYX_TRANSLATABLE("orbyx", "Unassisted - left click to place body at cursor position"),
     {},
     false,
     0,
     clickUnassisted},
    {{cmdCircle, 3, ORBYX_TRANSLATABLE("orbyx", "Circle"), false},
     ORBYX_TRANSLATABLE("orbyx", "Circle mode - left click on body at center of circle"),
     {ORBYX_TRANSLATABLE("orbyx", "Circle mode - left click to place body in circular orbit")},
     true,
     0,
     clickCircle},
    {{cmdCircles, 4, ORBYX_TRANSLATABLE("orbyx", "Circles"), false},
     ORBYX_TRANSLATABLE("orbyx", "Circles mode - left click on body at center of circle"),
     {ORBYX_TRANSLATABLE("orbyx", "Circles mode - left click to place body in circular orbit")},
     true,
     0,
     clickCircles},
    {{cmdBinary, 5, ORBYX_TRANSLATABLE("orbyx", "Binary"), false},
     ORBYX_TRANSLATABLE("orbyx",
                        "Binary mode - left click to place first member of binary system."),
     {ORBYX_TRANSLATABLE("orbyx",
                         "Binary mode - left click to place second member of binary pair")},
     false,
     1,
     clickBinary},
    {{cmdRing, 6, ORBYX_TRANSLATABLE("orbyx", "Ring"), false},
     ORBYX_TRANSLATABLE("orbyx", "Ring mode - left click on body at center of ring."),
     {ORBYX_TRANSLATABLE("orbyx", "Ring Mode - left click to define inner radius of ring"),
      ORBYX_TRANSLATABLE("orbyx", "Ring Mode - left click to define outer radius of ring")},
     true,
     0,
     clickRing},
    {{cmdEllipse, 21, ORBYX_TRANSLATABLE("orbyx", "Ellipse"), false},
     ORBYX_TRANSLATABLE("orbyx", "Ellipse mode - left click on center body at one focus."),
     {ORBYX_TRANSLATABLE("orbyx", "Ellipse Mode - left click to place body at closest approach"),
      ORBYX_TRANSLATABLE("orbyx", "Ellipse Mode - left click to define the furthest distance")},
     true,
     2,
     clickEllipse},
};

}  // namespace

constexpr std::span<const PlacementMode> placementModes = modeRecords;

}  // namespace orbyx
