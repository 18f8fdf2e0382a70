#include "frames/reference_frames.h"

#include <cmath>

#include "model/body_arrays.h"
#include "model/settings.h"

namespace orbyx {

bool frameUsesCentreOfMass(int frameCommand) {
    return frameCommand == cmdFrameCm || frameCommand == cmdFrameRotating ||
           frameCommand == cmdFrameOrbit;
}

bool frameUsesReferenceBody(int frameCommand) {
    return frameCommand == cmdFrameRotating || frameCommand == cmdFrameMoving ||
           frameCommand == cmdFrameOrbit;
}

std::optional<FrameTransform> makeFrameTransform(int frameCommand, const FrameInputs& inputs) {
    if (frameCommand < cmdFrameFixed || frameCommand > cmdFrameOrbit) {
        return std::nullopt;
    }
    FrameTransform transform;
    transform.frameCommand = frameCommand;
    transform.inputs = inputs;
    if (frameCommand == cmdFrameRotating || frameCommand == cmdFrameOrbit) {
        const double dx = inputs.reference.x - inputs.centreOfMass.x;
        const double dy = inputs.reference.y - inputs.centreOfMass.y;
        transform.r = std::sqrt(dx * dx + dy * dy);
        if (transform.r != 0.0) {
            transform.c = dx / transform.r;
            transform.s = dy / transform.r;
        }
    }
    return transform;
}

PlanePoint applyFrame(const FrameTransform& transform, PlanePoint position) {
    const double k = displayScale;
    const PlanePoint& cm = transform.inputs.centreOfMass;
    const PlanePoint& ref = transform.inputs.reference;
    const PlanePoint& origin = transform.inputs.fixedOrigin;
    const double c = transform.c;
    const double s = transform.s;
    switch (transform.frameCommand) {
        case cmdFrameFixed:
            return {(position.x - origin.x) * k, (position.y - origin.y) * k};
        case cmdFrameCm:
            return {(position.x - cm.x) * k, (position.y - cm.y) * k};
        case cmdFrameRotating:
            return {((position.x - cm.x) * c + (position.y - cm.y) * s) * k,
                    ((position.y - cm.y) * c - (position.x - cm.x) * s) * k};
        case cmdFrameMoving:
            return {(position.x - ref.x) * k, (position.y - ref.y) * k};
        case cmdFrameOrbit:
            return {((position.x - cm.x) * c + (position.y - cm.y) * s - transform.r) * k,
                    ((position.y - cm.y) * c - (position.x - cm.x) * s) * k};
        default:
            return position;
    }
}

}  // namespace orbyx
