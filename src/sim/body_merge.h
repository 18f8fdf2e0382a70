#pragma once

#include <memory>
#include <vector>

#include "model/body_arrays.h"

namespace orbyx {

// The run after two of its bodies became one: its new arrays and every body's position and
// velocity at the merge's time, in the new arrays' order.
struct MergedRun {
    std::shared_ptr<BodyArrays> arrays;
    std::vector<double> x, y, vx, vy;
};

// Makes bodies a and b of `arrays` one body, from every body's state (x, y, vx, vy, arrays.n
// values each) at one time: the masses add, position and velocity are those of the pair's
// centre of mass, so momentum is kept; the body is a star if either was (the star lights are
// entered afresh) and has the colour, size and handle of the heavier (of a when they weigh
// the same), at the heavier's index; the lighter leaves the arrays and is recorded as
// absorbed into it. The energy the merge adds (the pair's kinetic energy about its centre of
// mass and their potential energies with everything else, under `softening`) is added to the
// arrays' mergeEnergyChange.
MergedRun mergeBodies(const BodyArrays& arrays, const double* x, const double* y, const double* vx,
                      const double* vy, int a, int b, double softening);

}  // namespace orbyx
