#pragma once

#include <cstdint>
#include <memory>

#include "model/body_arrays.h"
#include "platform/relaxed_atomic.h"
#include "platform/shared_slot.h"

namespace orbyx {

// The longest trail the Rendering page stores, in frames.
inline constexpr int maxTrailLength = 10000;
// The most points one view's trails hold, all bodies together: with many bodies each trail is
// shortened, so that memory and drawing time stay bounded whatever the body count.
inline constexpr std::int64_t maxTrailPoints = 1000000;

// The last `capacity` display positions of each of `bodies` bodies, oldest overwritten first.
// The thread that converts a view's frames appends one point per body per frame while the
// view draws on the GUI thread, so every element and the count are accessed whole (relaxed); a
// draw during an append may see part of it, which is tolerated as for display coordinates.
struct TrailHistory {
    TrailHistory(int bodyCount, int pointsPerBody);
    TrailHistory(const TrailHistory&) = delete;
    TrailHistory& operator=(const TrailHistory&) = delete;
    ~TrailHistory();

    int bodies = 0;
    int capacity = 0;
    // Body b's points are the slots b * capacity to b * capacity + capacity - 1.
    float* x = nullptr;
    float* y = nullptr;
    // Points appended per body since the last clear. The head (the next slot written) and the
    // fill count both follow from this one value, so a reader never sees them disagree.
    RelaxedAtomic<std::int64_t> appended{0};
};

// The points per body a history keeps for a Trail length setting and a body count: the
// setting bounded to 0 .. maxTrailLength, then shortened to stay within maxTrailPoints.
int trailCapacity(int trailLength, int bodies);

// Keeps `slot` holding the history for the current Trail length: `held` (what the slot holds)
// while its capacity is still right, otherwise a new, empty one, or none for a capacity of 0.
// Returns what the slot holds now. Allocates only when the capacity changes.
std::shared_ptr<TrailHistory> keepTrailCapacity(SharedSlot<TrailHistory>& slot,
                                                std::shared_ptr<TrailHistory> held, int bodies,
                                                int trailLength);

// Appends (xs[b], ys[b]) as body b's newest point for every body; a full trail loses its
// oldest point.
void appendTrailPoints(TrailHistory& trail, const float* xs, const float* ys);
// True when every body's newest point is (xs[b], ys[b]); false for an empty history.
bool trailEndsAt(const TrailHistory& trail, const float* xs, const float* ys);
// The history of a run whose bodies merged: for every body of `after` its trail in `old` (the
// history of `before`, whose bodies `after` keeps in the same order), the absorbed bodies'
// trails left out; the capacity and the points appended stay.
std::shared_ptr<TrailHistory> trailAfterMerges(const TrailHistory& old, const BodyArrays& before,
                                               const BodyArrays& after);

// Forgets every point: the trails start afresh.
void clearTrail(TrailHistory& trail);

// What a reader takes of a history at one moment: the slot of the oldest point and the number
// of points per body.
struct TrailExtent {
    int oldest = 0;
    int count = 0;
};

// The newest points of the history, at most `newestAtMost` of them per body.
TrailExtent trailExtent(const TrailHistory& trail, int newestAtMost);

struct TrailPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Point k of body b within the extent, k = 0 the oldest.
TrailPoint trailPoint(const TrailHistory& trail, TrailExtent extent, int body, int k);

}  // namespace orbyx
