#pragma once

#include <vector>

#include "model/body_list.h"

namespace orbyx {

// The placed system as one value: every body in list order (head first) with its handle and
// no links, the list's total mass and star count, and the star lighting, which decides how
// a run of these bodies is lit. The history keeps these; restoring one gives back the same
// bits.
struct SystemSnapshot {
    std::vector<Body> bodies;
    double totalMass = 0.0;
    int starCount = 0;
    int starsLight = 1;
};

SystemSnapshot takeSnapshot(const BodyList& list, int starsLight);

// Replaces the bodies of list with those of the snapshot, same order, same handles, and sets
// its total mass and star count. The star lighting is the caller's to apply.
void restoreSnapshot(const SystemSnapshot& snapshot, BodyList& list);

// True when list holds exactly the snapshot's bodies, field for field, in its order.
bool sameBodies(const SystemSnapshot& snapshot, const BodyList& list);

// True when both hold the same bodies and the same star lighting.
bool sameSystem(const SystemSnapshot& a, const SystemSnapshot& b);

// The snapshot after an edit of its bodies: the total mass summed again from the oldest body
// on, as creation adds it, and the star count set to the stars it holds, as a load counts
// them.
void recountTotals(SystemSnapshot& snapshot);

}  // namespace orbyx
