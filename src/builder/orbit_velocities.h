#pragma once

#include "model/body_list.h"

namespace orbyx {

// Plane distance from (x, y) to the centre of body c, computed as the orbit formulas do.
// The formulas divide by it, so a body may be put in orbit about c only where it is
// above 0.
double planeDistance(double x, double y, const Body& c);

// Gives p the speed of a circular orbit about c (mass of c only, counter-clockwise),
// perpendicular to the line from c and added to c's velocity.
void circularVelocity(Body& p, const Body& c);

// Gives p, at its near point, the vis-viva speed of an orbit about c whose far point lies at
// the distance of (fx, fy) from c; only that distance is used.
void ellipticVelocity(Body& p, const Body& c, double fx, double fy);

// Sets the velocities of the pair p (second member) and q (first member) to a circular
// orbit about their common centre of mass, counter-clockwise, with opposite momenta.
void binaryVelocities(Body& p, Body& q);

}  // namespace orbyx
