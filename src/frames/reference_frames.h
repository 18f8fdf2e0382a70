#pragma once

#include <optional>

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

// The transform of one cycle: the frame id and, for the turning frames, the turn (c, s)
// and the distance r of the reference body from the centre of mass.
struct FrameTransform {
    int frameCommand = 0;
    FrameInputs inputs;
    double c = 1.0;
    double s = 0.0;
    double r = 0.0;
};

// True for the frames whose origin or turn depends on the centre of mass.
bool frameUsesCentreOfMass(int frameCommand);
// True for the frames that follow the body frameBody.
bool frameUsesReferenceBody(int frameCommand);

// The transform of frameCommand (40005 to 40009), or nothing for any other id. A reference
// body at the centre of mass (r = 0) gives no turn: c = 1, s = 0.
std::optional<FrameTransform> makeFrameTransform(int frameCommand, const FrameInputs& inputs);

// Display coordinates (double precision, scaled by displayScale) of a position.
PlanePoint applyFrame(const FrameTransform& transform, PlanePoint position);

}  // namespace orbyx
