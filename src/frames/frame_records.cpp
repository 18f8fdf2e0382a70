/*
 * Allocates the coordinate arrays of the two frame records for the body count at construction and
 * releases them on destruction, so a record serves only arrays of that count.
 */
#include "frames/frame_records.h"

#include "model/allocation.h"

namespace orbyx {

// The array sizes read the member n, so n must be declared ahead of both arrays.
DisplayFrame::DisplayFrame(const BodyArrays& arrays)
    : n(arrays.n), displayX(allocateArray<float>(n)), displayY(allocateArray<float>(n)) {
    // Depth and w are set once here; w = 1 makes the homogeneous position a point, where 0 would
    // make it a direction.
    for (int k = 0; k < arrays.starLightCount; ++k) {
        starLightPositions[k][2] = 0.0f;
        starLightPositions[k][3] = 1.0f;
    }
}

DisplayFrame::~DisplayFrame() {
    release(displayX);
    release(displayY);
}

TopDownFrame::TopDownFrame(const BodyArrays& arrays)
    : n(arrays.n), interactX(allocateArray<float>(n)), interactY(allocateArray<float>(n)) {}

TopDownFrame::~TopDownFrame() {
    release(interactX);
    release(interactY);
}

}  // namespace orbyx
