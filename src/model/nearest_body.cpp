/*
 * Finds the body closest to a point by a linear scan, either over the ring or over a run's arrays.
 * Squared distances are compared, since they order like the distances and need no square root.
 */
#include "model/nearest_body.h"

#include "platform/relaxed_atomic.h"

namespace orbyx {

namespace {
constexpr double noDistance = 1e90;

double squaredDistance(double ax, double ay, double bx, double by) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}
}  // namespace

Body* nearestBody(double x, double y) {
    double best = noDistance;
    Body* result = bodyList.head;
    Body* body = bodyList.head;
    const int count = bodyList.bodyCount;
    for (int i = 0; i < count; ++i, body = body->next) {
        const double d = squaredDistance(body->x, body->y, x, y);
        if (d < best) {
            result = body;
            best = d;
        }
    }
    return result;
}

int nearestIndex(const BodyArrays& arrays, double x, double y) {
    double best = noDistance;
    int result = 0;
    const int count = liveBodyCount(arrays);
    for (int i = 0; i < count; ++i) {
        const double d =
            squaredDistance(loadRelaxed(arrays.bodyX[i]), loadRelaxed(arrays.bodyY[i]), x, y);
        // The strict test keeps the earlier body on a tie. From (0, 0), bodies at (3, 4) and (0,
        // 2) give 25, then 4, so index 1 wins.
        if (d < best) {
            result = i;
            best = d;
        }
    }
    return result;
}

}  // namespace orbyx
