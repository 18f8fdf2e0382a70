/*
 * Keeps each body's recent positions in a ring of slots inside two flat float arrays, and derives
 * every position in the ring from the one count `appended`. An append fills the head slot of every
 * body and then raises the count; a reader loads the count once, turns it into an extent and walks
 * that modulo the capacity. A new capacity or a merge builds a new history instead of resizing
 * one, so whoever still shares the old one keeps valid arrays.
 */
#include "frames/trail_history.h"

#include <algorithm>
#include <cstddef>

#include "model/allocation.h"

namespace orbyx {

namespace {

std::size_t slotOf(const TrailHistory& trail, int body, int slot) {
    return static_cast<std::size_t>(body) * static_cast<std::size_t>(trail.capacity) +
           static_cast<std::size_t>(slot);
}

// The capacity must be above 0; keepTrailCapacity makes no history at all for 0. With capacity 4
// and 10 points appended the head is slot 2.
int headSlot(const TrailHistory& trail, std::int64_t appended) {
    return static_cast<int>(appended % trail.capacity);
}

}  // namespace

TrailHistory::TrailHistory(int bodyCount, int pointsPerBody)
    : bodies(bodyCount),
      capacity(pointsPerBody),
      x(allocateArray<float>(static_cast<std::size_t>(bodyCount) * pointsPerBody)),
      y(allocateArray<float>(static_cast<std::size_t>(bodyCount) * pointsPerBody)) {}

TrailHistory::~TrailHistory() {
    release(x);
    release(y);
}

int trailCapacity(int trailLength, int bodies) {
    const int length = std::clamp(trailLength, 0, maxTrailLength);
    if (bodies <= 0) {
        return 0;
    }
    // For 300 bodies and a length of 5000 the share is 1000000 / 300 = 3333 points. Above 1000000
    // bodies it is 0, which means no history.
    return static_cast<int>(std::min<std::int64_t>(length, maxTrailPoints / bodies));
}

std::shared_ptr<TrailHistory> keepTrailCapacity(SharedSlot<TrailHistory>& slot,
                                                std::shared_ptr<TrailHistory> held, int bodies,
                                                int trailLength) {
    const int capacity = trailCapacity(trailLength, bodies);
    const int heldCapacity = held ? held->capacity : 0;
    if (capacity == heldCapacity) {
        return held;
    }
    held = capacity > 0 ? std::make_shared<TrailHistory>(bodies, capacity) : nullptr;
    slot.put(held);
    return held;
}

void appendTrailPoints(TrailHistory& trail, const float* xs, const float* ys) {
    const std::int64_t appended = trail.appended;
    const int head = headSlot(trail, appended);
    for (int b = 0; b < trail.bodies; ++b) {
        storeRelaxed(trail.x[slotOf(trail, b, head)], loadRelaxed(xs[b]));
        storeRelaxed(trail.y[slotOf(trail, b, head)], loadRelaxed(ys[b]));
    }
    // Raised once for all bodies, after the stores. In a full ring the slot just written held the
    // oldest point.
    trail.appended = appended + 1;
}

bool trailEndsAt(const TrailHistory& trail, const float* xs, const float* ys) {
    const std::int64_t appended = trail.appended;
    if (appended == 0) {
        return false;
    }
    const int newest = headSlot(trail, appended - 1);
    for (int b = 0; b < trail.bodies; ++b) {
        if (loadRelaxed(trail.x[slotOf(trail, b, newest)]) != loadRelaxed(xs[b]) ||
            loadRelaxed(trail.y[slotOf(trail, b, newest)]) != loadRelaxed(ys[b])) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<TrailHistory> trailAfterMerges(const TrailHistory& old, const BodyArrays& before,
                                               const BodyArrays& after) {
    auto trail = std::make_shared<TrailHistory>(after.n, old.capacity);
    const auto capacity = static_cast<std::size_t>(old.capacity);
    int from = 0;
    for (int to = 0; to < after.n; ++to) {
        // Both lists share one order, so `from` only moves forward: handles 1, 2, 3, 4 merged to
        // 1, 3, 4 stop it at 0, 2 and 3.
        while (from < before.n && before.bodyHandle[from] != after.bodyHandle[to]) {
            ++from;
        }
        if (from >= std::min(before.n, old.bodies)) {
            break;
        }
        const std::size_t source = static_cast<std::size_t>(from) * capacity;
        const std::size_t target = static_cast<std::size_t>(to) * capacity;
        for (std::size_t k = 0; k < capacity; ++k) {
            storeRelaxed(trail->x[target + k], loadRelaxed(old.x[source + k]));
            storeRelaxed(trail->y[target + k], loadRelaxed(old.y[source + k]));
        }
    }
    // The rings were copied slot for slot, so the same count puts the head in the same place.
    trail->appended = old.appended.get();
    return trail;
}

void clearTrail(TrailHistory& trail) {
    trail.appended = 0;
}

TrailExtent trailExtent(const TrailHistory& trail, int newestAtMost) {
    const std::int64_t appended = trail.appended;
    const int filled = static_cast<int>(std::min<std::int64_t>(appended, trail.capacity));
    const int count = std::clamp(newestAtMost, 0, filled);
    if (count == 0) {
        return {};
    }
    // Adding the capacity keeps the dividend from going negative. With capacity 4, 10 appended and
    // count 3, the head is 2 and the oldest slot (2 - 3 + 4) % 4 = 3, so the extent covers slots
    // 3, 0 and 1.
    return {(headSlot(trail, appended) - count + trail.capacity) % trail.capacity, count};
}

TrailPoint trailPoint(const TrailHistory& trail, TrailExtent extent, int body, int k) {
    const std::size_t slot = slotOf(trail, body, (extent.oldest + k) % trail.capacity);
    return {loadRelaxed(trail.x[slot]), loadRelaxed(trail.y[slot])};
}

}  // namespace orbyx
