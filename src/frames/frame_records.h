#pragma once

#include <memory>

#include "frames/trail_history.h"
#include "model/body_arrays.h"
#include "platform/relaxed_atomic.h"
#include "platform/shared_slot.h"

namespace orbyx {

// The 3D view's record of one converted frame: every body's display coordinates, the star
// light positions and the centre-of-mass marker. The RenderThread makes it for its run's
// arrays and fills it; the RenderWindow draws it. Elements are read outside the frame
// handshake, so every access is relaxed (loadRelaxed/storeRelaxed, RelaxedAtomic).
struct DisplayFrame {
    // n display coordinates; the lights the arrays enter start at z = 0, w = 1 (positional).
    explicit DisplayFrame(const BodyArrays& arrays);
    DisplayFrame(const DisplayFrame&) = delete;
    DisplayFrame& operator=(const DisplayFrame&) = delete;
    ~DisplayFrame();

    int n = 0;
    // The arrays the record was made for: a draw takes the bodies' looks from them, so that a
    // draw just after a merge does not pair the new arrays with the old record. Not held: the
    // run's end still releases them.
    std::weak_ptr<const BodyArrays> arrays;
    float* displayX = nullptr;
    float* displayY = nullptr;
    // Entry k belongs to the k-th light-giving star of the arrays, for lightCount of them.
    int lightCount = 0;
    float starLightPositions[maxStarLights][4] = {};
    RelaxedAtomic<float> cmDisplayX{0.0f};
    RelaxedAtomic<float> cmDisplayY{0.0f};
    // The bodies' last display positions in the current frame; empty while the Trail length
    // is 0. The RenderThread replaces it when the length changes.
    SharedSlot<TrailHistory> trail;
};

// The top-down view's record: every body's position relative to the centre of mass, in
// display units. The CoordinateThread makes and fills it; the InteractWindow draws it.
struct TopDownFrame {
    explicit TopDownFrame(const BodyArrays& arrays);
    TopDownFrame(const TopDownFrame&) = delete;
    TopDownFrame& operator=(const TopDownFrame&) = delete;
    ~TopDownFrame();

    int n = 0;
    std::weak_ptr<const BodyArrays> arrays;  // the arrays the record was made for, not held
    float* interactX = nullptr;
    float* interactY = nullptr;
    // The bodies' last positions relative to the centre of mass; empty while the Trail
    // length is 0. The CoordinateThread replaces it when the length changes.
    SharedSlot<TrailHistory> trail;
};

}  // namespace orbyx
