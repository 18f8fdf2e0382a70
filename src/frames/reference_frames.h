#pragma once

#include <span>

#include "model/body_arrays.h"
#include "model/settings.h"

namespace orbyx {

// Position units per display unit is 1 / displayScale.
inline constexpr double displayScale = 2.3719540157181486e-05;

// A point in the simulation plane, position units (or display units after a transform).
struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

// What a reference frame needs of one published state: the centre of mass, the position of
// the followed body and the fixed origin. Only the fields the frame uses matter.
struct FrameInputs {
    PlanePoint centreOfMass;
    PlanePoint reference;
    PlanePoint fixedOrigin;
};

struct ReferenceFrame;

// The transform of one cycle: the frame, its inputs and, for the frames that turn with the
// reference body, the turn (c, s) and the distance r of that body from the centre of mass.
struct FrameTransform {
    const ReferenceFrame* frame = nullptr;
    FrameInputs inputs;
    double c = 1.0;
    double s = 0.0;
    double r = 0.0;
};

// Display coordinates (double precision, scaled by displayScale) of a position.
using FrameMapping = PlanePoint (*)(const FrameTransform& transform, PlanePoint position);

// What a left click at `point` in the top-down view means once the run is built: it may
// choose the frame's reference in `frameSettings`. `runArrays` holds the current positions; it is
// null when the run's arrays are already withdrawn.
using FrameClick = void (*)(Settings& frameSettings, PlanePoint point, const BodyArrays* runArrays);

// One reference frame: everything the views, the converting thread and the scenario file
// know of it.
struct ReferenceFrame {
    int code;                     // held in Settings::frameCommand; the toolbar command
    const char* statusText;       // the 3D view's status bar while the frame is selected
    const char* tooltip;          // of the frame's button in the 3D view's toolbar
    const char* clickMeaning;     // what a click in the top-down view does once the run is built
    int toolbarImage;             // index into the 3D view's image list
    bool usesCentreOfMass;        // the origin or the turn depends on the centre of mass
    bool usesReferenceBody;       // follows the body frameBody
    bool turnsWithReferenceBody;  // the axes turn so that the reference body lies on +X
    FrameMapping toDisplay;
    FrameClick click;
};

// Every reference frame, in toolbar order.
std::span<const ReferenceFrame> referenceFrames();

// The frame whose code is `code`, or null for any other id.
const ReferenceFrame* findReferenceFrame(int code);

// The frame of defaultFrameCommand, checked when the 3D view opens.
const ReferenceFrame& defaultReferenceFrame();

// The transform of `frame` for one state. A reference body at the centre of mass (r = 0)
// gives no turn: c = 1, s = 0.
FrameTransform makeFrameTransform(const ReferenceFrame& frame, const FrameInputs& inputs);

// Display coordinates of a position under the transform of its cycle.
PlanePoint applyFrame(const FrameTransform& transform, PlanePoint position);

}  // namespace orbyx
