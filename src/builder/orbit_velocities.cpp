/*
 * Computes orbit velocities in units where the gravitational constant is 1. Each formula turns the
 * line between two bodies by 90 degrees and scales it to the orbital speed. Callers must rule out
 * a zero distance first.
 */
#include "builder/orbit_velocities.h"

#include <cmath>

namespace orbyx {

double planeDistance(double x, double y, const Body& c) {
    const double dx = x - c.x;
    const double dy = y - c.y;
    return std::sqrt(dx * dx + dy * dy);
}

void circularVelocity(Body& p, const Body& c) {
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    const double r = std::sqrt(dx * dx + dy * dy);
    // Mass 100 at distance 4 gives speed 5; a body to the right of c then moves towards +y.
    const double v = std::sqrt(c.mass / r);
    p.vx = c.vx - v * dy / r;
    p.vy = c.vy + v * dx / r;
}

void ellipticVelocity(Body& p, const Body& c, double fx, double fy) {
    const double rFar = planeDistance(fx, fy, c);
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    const double rNear = std::sqrt(dx * dx + dy * dy);
    // The sum rNear + rFar is the major axis. Equal distances give the circular speed.
    const double v = std::sqrt(2.0 * c.mass * (1.0 / rNear - 1.0 / (rNear + rFar)));
    p.vx = c.vx - v * dy / rNear;
    p.vy = c.vy + v * dx / rNear;
}

void binaryVelocities(Body& p, Body& q) {
    const double dx = p.x - q.x;
    const double dy = p.y - q.y;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double mp = p.mass;
    const double mq = q.mass;
    // Two masses of 100 at distance 2 each get speed 5. Both velocities are overwritten, so the
    // pair's centre of mass is at rest.
    const double vp = std::sqrt(mq * mq / ((mp + mq) * r));
    const double vq = std::sqrt(mp * mp / ((mp + mq) * r));
    p.vx = -vp * dy / r;
    p.vy = vp * dx / r;
    q.vx = vq * dy / r;
    q.vy = -vq * dx / r;
}

}  // namespace orbyx
