/*
 * Turns handles into list positions, body pointers or array indices by linear search. The pointer
 * lookup builds on the list position, while the array lookup first swaps a merged body's handle
 * for that of the body it went into.
 */
#include "model/body_handles.h"

namespace orbyx {

Body* findBody(const BodyList& list, BodyHandle handle) {
    const int index = listIndexOf(list, handle);
    if (index < 0) {
        return nullptr;
    }
    Body* body = list.head;
    for (int i = 0; i < index; ++i) {
        body = body->next;
    }
    return body;
}

int listIndexOf(const BodyList& list, BodyHandle handle) {
    if (!handle) {
        return -1;
    }
    const Body* body = list.head;
    const int count = list.bodyCount;
    // The bodies form a ring, so the count ends the walk.
    for (int i = 0; i < count && body != nullptr; ++i, body = body->next) {
        if (body->handle == handle) {
            return i;
        }
    }
    return -1;
}

int arrayIndexOf(const BodyArrays& arrays, BodyHandle handle) {
    if (!handle || arrays.bodyHandle == nullptr) {
        return -1;
    }
    // Each merge is recorded once and in order, so one pass forward follows a chain of them.
    for (const BodyArrays::Absorbed& merge : arrays.absorbed) {
        // With 5 into 3 and then 3 into 2, handle 5 becomes 3 and then 2.
        if (merge.body == handle) {
            handle = merge.into;
        }
    }
    for (int i = 0; i < arrays.n; ++i) {
        if (arrays.bodyHandle[i] == handle) {
            return i;
        }
    }
    return -1;
}

}  // namespace orbyx
