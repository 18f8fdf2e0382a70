/*
 * Maps simulation positions to display coordinates in one of five reference frames and gives a
 * left click its meaning in each. A constant table ties each command code to its texts, the inputs
 * it needs, a mapping and a click function. makeFrameTransform works out the turn once per state,
 * and applyFrame then sends each position through the chosen mapping with that one transform.
 * Clicks write an origin or a body into the settings, where a later conversion reads it.
 */
#include "frames/reference_frames.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/nearest_body.h"
#include "platform/message.h"

namespace orbyx {

namespace {

constexpr double k = displayScale;

PlanePoint fromFixedOrigin(const FrameTransform& transform, PlanePoint position) {
    const PlanePoint& origin = transform.inputs.fixedOrigin;
    return {(position.x - origin.x) * k, (position.y - origin.y) * k};
}

PlanePoint fromCentreOfMass(const FrameTransform& transform, PlanePoint position) {
    const PlanePoint& cm = transform.inputs.centreOfMass;
    return {(position.x - cm.x) * k, (position.y - cm.y) * k};
}

// Turns by minus the angle of the reference body, whose direction from the centre of mass is (c,
// s), so that body lands on +X. With the centre at (0, 0) and the body at (3, 4), c = 0.6 and s =
// 0.8 give x = 1.8 + 3.2 = 5 and y = 2.4 - 2.4 = 0, before scaling.
PlanePoint turnedAboutCentreOfMass(const FrameTransform& transform, PlanePoint position) {
    const PlanePoint& cm = transform.inputs.centreOfMass;
    const double c = transform.c;
    const double s = transform.s;
    return {((position.x - cm.x) * c + (position.y - cm.y) * s) * k,
            ((position.y - cm.y) * c - (position.x - cm.x) * s) * k};
}

PlanePoint fromReferenceBody(const FrameTransform& transform, PlanePoint position) {
    const PlanePoint& ref = transform.inputs.reference;
    return {(position.x - ref.x) * k, (position.y - ref.y) * k};
}

// The rotating frame shifted along X so that the reference body lands on the origin.
PlanePoint turnedAboutReferenceBody(const FrameTransform& transform, PlanePoint position) {
    const PlanePoint& cm = transform.inputs.centreOfMass;
    const double c = transform.c;
    const double s = transform.s;
    // r is in position units, so it comes off before the scaling: a body at distance 5 gives 5 - 5
    // = 0, while the centre of mass lands at x = -r * k.
    return {((position.x - cm.x) * c + (position.y - cm.y) * s - transform.r) * k,
            ((position.y - cm.y) * c - (position.x - cm.x) * s) * k};
}

// The click is taken as mapped, although the view then shows positions relative to the
// centre of mass: the chosen point or body is the one under the cursor only approximately.
void moveFixedOrigin(Settings& frameSettings, PlanePoint point, const BodyArrays*) {
    frameSettings.fixedOriginX = point.x;
    frameSettings.fixedOriginY = point.y;
}

void followNearestBody(Settings& frameSettings, PlanePoint point, const BodyArrays* runArrays) {
    // With the arrays withdrawn there is nothing to search, so the followed body stays as it was.
    if (runArrays != nullptr) {
        // Counted in the run's first arrays, as the frame body always is.
        frameSettings.frameBody =
            startIndexOfBody(*runArrays, nearestIndex(*runArrays, point.x, point.y));
    }
}

// The frame has no reference to choose.
void ignoreClick(Settings&, PlanePoint, const BodyArrays*) {}

// The flags must agree with the mapping beside them: convertFrame fills the centre of mass or the
// reference only when it is flagged, so a mapping that reads an unflagged one could work from (0,
// 0). A frame that turns needs both, since makeFrameTransform derives the turn from the two.
constexpr std::array<ReferenceFrame, 5> frames = {{
    {.code = cmdFrameFixed,
     .statusText = ORBYX_TRANSLATABLE("orbyx", "Fixed reference frame"),
     .tooltip = ORBYX_TRANSLATABLE("orbyx", "Fixed Frame"),
     .clickMeaning =
         ORBYX_TRANSLATABLE("orbyx", "a left click moves the origin of the Fixed frame there"),
     .toolbarImage = 3,
     .usesCentreOfMass = false,
     .usesReferenceBody = false,
     .turnsWithReferenceBody = false,
     .toDisplay = fromFixedOrigin,
     .click = moveFixedOrigin},
    {.code = cmdFrameCm,
     .statusText = ORBYX_TRANSLATABLE("orbyx", "Center of Mass reference frame"),
     .tooltip = ORBYX_TRANSLATABLE("orbyx", "CM Frame"),
     .clickMeaning = ORBYX_TRANSLATABLE("orbyx", "a left click does nothing in the CM frame"),
     .toolbarImage = 4,
     .usesCentreOfMass = true,
     .usesReferenceBody = false,
     .turnsWithReferenceBody = false,
     .toDisplay = fromCentreOfMass,
     .click = ignoreClick},
    {.code = cmdFrameRotating,
     .statusText =
         ORBYX_TRANSLATABLE("orbyx", "Rotating reference frame centered at Center of Mass"),
     .tooltip = ORBYX_TRANSLATABLE("orbyx", "Rotating Frame"),
     .clickMeaning =
         ORBYX_TRANSLATABLE("orbyx", "a left click picks the body the Rotating frame turns with"),
     .toolbarImage = 5,
     .usesCentreOfMass = true,
     .usesReferenceBody = true,
     .turnsWithReferenceBody = true,
     .toDisplay = turnedAboutCentreOfMass,
     .click = followNearestBody},
    {.code = cmdFrameMoving,
     .statusText = ORBYX_TRANSLATABLE("orbyx", "Moving reference frame"),
     .tooltip = ORBYX_TRANSLATABLE("orbyx", "Moving Frame"),
     .clickMeaning =
         ORBYX_TRANSLATABLE("orbyx", "a left click picks the body the Moving frame follows"),
     .toolbarImage = 6,
     .usesCentreOfMass = false,
     .usesReferenceBody = true,
     .turnsWithReferenceBody = false,
     .toDisplay = fromReferenceBody,
     .click = followNearestBody},
    {.code = cmdFrameOrbit,
     .statusText = ORBYX_TRANSLATABLE("orbyx", "Orbit reference frame"),
     .tooltip = ORBYX_TRANSLATABLE("orbyx", "Orbit Frame"),
     .clickMeaning =
         ORBYX_TRANSLATABLE("orbyx", "a left click picks the body the Orbit frame follows"),
     .toolbarImage = 7,
     .usesCentreOfMass = true,
     .usesReferenceBody = true,
     .turnsWithReferenceBody = true,
     .toDisplay = turnedAboutReferenceBody,
     .click = followNearestBody},
}};

// defaultReferenceFrame dereferences its lookup without a null test, so a default code that is not
// in the table has to stop the build.
static_assert(std::ranges::find(frames, defaultFrameCommand, &ReferenceFrame::code) != frames.end(),
              "the default frame is one of the table");

}  // namespace

std::span<const ReferenceFrame> referenceFrames() {
    return frames;
}

const ReferenceFrame* findReferenceFrame(int code) {
    const auto found = std::ranges::find(frames, code, &ReferenceFrame::code);
    return found == frames.end() ? nullptr : &*found;
}

const ReferenceFrame& defaultReferenceFrame() {
    return *findReferenceFrame(defaultFrameCommand);
}

FrameTransform makeFrameTransform(const ReferenceFrame& frame, const FrameInputs& inputs) {
    FrameTransform transform;
    transform.frame = &frame;
    transform.inputs = inputs;
    if (frame.turnsWithReferenceBody) {
        const double dx = inputs.reference.x - inputs.centreOfMass.x;
        const double dy = inputs.reference.y - inputs.centreOfMass.y;
        transform.r = std::sqrt(dx * dx + dy * dy);
        // Without this test a body at the centre of mass would divide 0 by 0 and make the mapped
        // coordinates NaN; the defaults c = 1, s = 0 stay instead.
        if (transform.r != 0.0) {
            transform.c = dx / transform.r;
            transform.s = dy / transform.r;
        }
    }
    return transform;
}

PlanePoint applyFrame(const FrameTransform& transform, PlanePoint position) {
    return transform.frame->toDisplay(transform, position);
}

}  // namespace orbyx
