/*
 * Keeps bodies in a circular doubly linked list that owns its heap blocks until clearBodies frees
 * them. Both ways of adding a body update totalMass and then link through the same helper. The
 * totals are changed by a separate read and write, so one thread at a time may modify a list.
 */
#include "model/body_list.h"

#include <atomic>

#include "model/allocation.h"

namespace orbyx {

BodyList bodyList;

BodyHandle newBodyHandle() {
    // fetch_add returns the value before the addition, so the first id is 1 and 0 stays free; the
    // atomic step keeps ids distinct across threads.
    static std::atomic<std::uint64_t> lastId{0};
    return BodyHandle{lastId.fetch_add(1, std::memory_order_relaxed) + 1};
}

namespace {

// Links body in front of the head: the list stays newest first.
void linkAsHead(BodyList& list, Body* body) {
    Body* head = list.head;
    if (head == nullptr) {
        body->prev = body;
        body->next = body;
    } else {
        body->next = head;
        // head->prev is the oldest body, and both links to it must be made before head->prev is
        // overwritten.
        body->prev = head->prev;
        head->prev->next = body;
        head->prev = body;
    }
    list.head = body;
    list.bodyCount = list.bodyCount + 1;
}

}  // namespace

Body* createBody(BodyList& list, Body** out, double x, double y, double radius, const float* colour,
                 double mass, int colourIndex) {
    Body* body = allocateArray<Body>(1);
    body->x = x;
    body->y = y;
    body->radius = radius;
    body->colour = colour;
    body->colourIndex = colourIndex;
    body->mass = mass * massScale;
    body->handle = newBodyHandle();
    list.totalMass = list.totalMass + body->mass;
    linkAsHead(list, body);
    if (out != nullptr) {
        *out = body;
    }
    return body;
}

Body* insertBody(BodyList& list, const Body& values) {
    Body* body = allocateArray<Body>(1);
    *body = values;
    body->prev = nullptr;
    body->next = nullptr;
    // The mass in `values` is added as it is, without massScale, unlike in createBody.
    list.totalMass = list.totalMass + body->mass;
    linkAsHead(list, body);
    return body;
}

Body* createBody(Body** out, double x, double y, double radius, const float* colour, double mass,
                 int colourIndex) {
    return createBody(bodyList, out, x, y, radius, colour, mass, colourIndex);
}

void makeStar(Body* body, int isStar, const float* emission, int starNumber) {
    if (isStar == 0) {
        body->isStar = 0;
        return;
    }
    body->emission = emission;
    body->isStar = 1;
    body->lightNumber = (starNumber >= 1 && starNumber <= 8) ? starNumber : 1;
}

void clearBodies(BodyList& list) {
    Body* body = list.head;
    const int count = list.bodyCount;
    for (int i = 0; i < count; ++i) {
        // The link is read before its block is freed; the count ends the loop, because the oldest
        // body's next points to the freed head.
        Body* next = body->next;
        release(body);
        body = next;
    }
    list.bodyCount = 0;
    list.totalMass = 0.0;
    list.head = nullptr;
}

}  // namespace orbyx
