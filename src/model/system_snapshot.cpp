/*
 * Copies the linked body list into a plain vector and back, and compares the two forms. Copies run
 * from the head, while rebuilding and summing run from the tail, because bodies are inserted at
 * the head and the oldest therefore sits last. Comparisons are bitwise on the floating-point
 * fields, so a restored system matches its snapshot exactly.
 */
#include "model/system_snapshot.h"

#include <cstring>

namespace orbyx {

namespace {

// Field for field, links aside. Colours are table references, so equal references are equal
// colours.
bool sameBody(const Body& a, const Body& b) {
    // memcmp tells 0.0 from -0.0 and finds a NaN equal to the same NaN, which == would not. Going
    // field by field leaves out the links and any padding.
    return a.colour == b.colour && a.emission == b.emission && a.lightNumber == b.lightNumber &&
           a.isStar == b.isStar && a.colourIndex == b.colourIndex && a.handle == b.handle &&
           std::memcmp(&a.radius, &b.radius, sizeof a.radius) == 0 &&
           std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
           std::memcmp(&a.vx, &b.vx, sizeof a.vx) == 0 &&
           std::memcmp(&a.vy, &b.vy, sizeof a.vy) == 0 &&
           std::memcmp(&a.mass, &b.mass, sizeof a.mass) == 0;
}

}  // namespace

SystemSnapshot takeSnapshot(const BodyList& list, int starsLight) {
    SystemSnapshot snapshot;
    const int count = list.bodyCount;
    snapshot.bodies.reserve(static_cast<std::size_t>(count));
    const Body* body = list.head;
    // Stops at the count or at the end of the chain, whichever comes first.
    for (int i = 0; i < count && body != nullptr; ++i, body = body->next) {
        Body copy = *body;
        // The copy must not keep pointers into the live list, whose bodies can be gone by the time
        // the snapshot is used.
        copy.prev = nullptr;
        copy.next = nullptr;
        snapshot.bodies.push_back(copy);
    }
    snapshot.totalMass = list.totalMass;
    snapshot.starCount = list.starCount;
    snapshot.starsLight = starsLight;
    return snapshot;
}

void restoreSnapshot(const SystemSnapshot& snapshot, BodyList& list) {
    clearBodies(list);
    // Oldest first, each becoming the new head: the list ends in the snapshot's order.
    for (auto body = snapshot.bodies.rbegin(); body != snapshot.bodies.rend(); ++body) {
        insertBody(list, *body);
    }
    // Set after the inserts, so the recorded totals stand bit for bit whatever the rebuilding did
    // to them.
    list.totalMass = snapshot.totalMass;
    list.starCount = snapshot.starCount;
}

bool sameBodies(const SystemSnapshot& snapshot, const BodyList& list) {
    const int count = list.bodyCount;
    // Equal counts keep the index below inside the vector; the walk also needs bodyCount linked
    // bodies from the head on.
    if (count != static_cast<int>(snapshot.bodies.size())) {
        return false;
    }
    const Body* body = list.head;
    for (int i = 0; i < count; ++i, body = body->next) {
        if (!sameBody(*body, snapshot.bodies[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    return true;
}

// The totals take no part: snapshots that differ only in totalMass or starCount are equal, and
// SystemHistory::record then adds no state.
bool sameSystem(const SystemSnapshot& a, const SystemSnapshot& b) {
    if (a.starsLight != b.starsLight || a.bodies.size() != b.bodies.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.bodies.size(); ++i) {
        if (!sameBody(a.bodies[i], b.bodies[i])) {
            return false;
        }
    }
    return true;
}

void recountTotals(SystemSnapshot& snapshot) {
    double totalMass = 0.0;
    int stars = 0;
    // Rounding makes the sum depend on order: 1e16 followed by 1 and 1 stays 1e16, while 1 and 1
    // followed by 1e16 gives 1e16 + 2.
    for (auto body = snapshot.bodies.rbegin(); body != snapshot.bodies.rend(); ++body) {
        totalMass += body->mass;
        stars += body->isStar != 0 ? 1 : 0;
    }
    snapshot.totalMass = totalMass;
    snapshot.starCount = stars;
}

}  // namespace orbyx
