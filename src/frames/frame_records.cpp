/*
 * Allocates the per-body float arrays of the two views' records, sized by the body count of the
 * arrays given, and releases them with the record.
 */
#include "frames/frame_records.h"

#include "model/allocation.h"

namespace orbyx {

DisplayFrame::DisplayFrame(const BodyArrays& runArrays)
    : n(runArrays.n),
      displayX(allocateArray<float>(n)),
      displayY(allocateArray<float>(n)),
      lightCount(runArrays.starLightCount) {
    // convertFrame later writes only x and y, so z and w keep these values.
    for (int k = 0; k < runArrays.starLightCount; ++k) {
        starLightPositions[k][2] = 0.0f;
        starLightPositions[k][3] = 1.0f;
    }
}

DisplayFrame::~DisplayFrame() {
    release(displayX);
    release(displayY);
}

TopDownFrame::TopDownFrame(const BodyArrays& runArrays)
    : n(runArrays.n), interactX(allocateArray<float>(n)), interactY(allocateArray<float>(n)) {}

TopDownFrame::~TopDownFrame() {
    release(interactX);
    release(interactY);
}

}  // namespace orbyx
