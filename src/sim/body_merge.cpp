/*
 * Replaces two bodies by one at their centre of mass and books the energy this changes. The
 * energies before and after are both summed from the old state; then new arrays are made without
 * the lighter body, the survivor's entry is overwritten, and the state vectors are filled in the
 * same order.
 */
#include "sim/body_merge.h"

#include <cmath>

namespace orbyx {

namespace {

// The softened potential energy of a body of mass m at (px, py) with every body of the state
// but `skipA` and `skipB`.
double potentialWithOthers(const BodyArrays& arrays, const double* x, const double* y, double m,
                           double px, double py, int skipA, int skipB, double softening) {
    double potential = 0.0;
    for (int j = 0; j < arrays.n; ++j) {
        // The caller counts the pair's mutual energy once by itself, so neither member may enter
        // here; this also keeps a body from being paired with itself.
        if (j == skipA || j == skipB) {
            continue;
        }
        const double dx = x[j] - px, dy = y[j] - py;
        potential -= m * arrays.bodyMass[j] / std::sqrt(dx * dx + dy * dy + softening);
    }
    return potential;
}

}  // namespace

MergedRun mergeBodies(const BodyArrays& arrays, const double* x, const double* y, const double* vx,
                      const double* vy, int a, int b, double softening) {
    // Strictly greater, so a survives when the masses are equal.
    const int heavier = arrays.bodyMass[b] > arrays.bodyMass[a] ? b : a;
    const int lighter = heavier == a ? b : a;
    const double mh = arrays.bodyMass[heavier], ml = arrays.bodyMass[lighter];
    const double m = mh + ml;
    // Mass-weighted mean: masses 3 and 1 at x = 0 and x = 4 give (0 + 4) / 4 = 1.
    const double cx = (mh * x[heavier] + ml * x[lighter]) / m;
    const double cy = (mh * y[heavier] + ml * y[lighter]) / m;
    const double cvx = (mh * vx[heavier] + ml * vx[lighter]) / m;
    const double cvy = (mh * vy[heavier] + ml * vy[lighter]) / m;

    const auto kinetic = [](double mass, double u, double w) {
        return 0.5 * mass * (u * u + w * w);
    };
    const double pdx = x[lighter] - x[heavier], pdy = y[lighter] - y[heavier];
    const double before =
        kinetic(mh, vx[heavier], vy[heavier]) + kinetic(ml, vx[lighter], vy[lighter]) -
        mh * ml / std::sqrt(pdx * pdx + pdy * pdy + softening) +
        potentialWithOthers(arrays, x, y, mh, x[heavier], y[heavier], a, b, softening) +
        potentialWithOthers(arrays, x, y, ml, x[lighter], y[lighter], a, b, softening);
    // With one body left there is no mutual term here, so the pair's own potential stays in the
    // difference.
    const double after =
        kinetic(m, cvx, cvy) + potentialWithOthers(arrays, x, y, m, cx, cy, a, b, softening);

    MergedRun run;
    run.arrays = arraysWithoutBody(arrays, lighter, heavier);
    BodyArrays& merged = *run.arrays;
    // Taking out the lighter moves later bodies down by one: heavier 5 with lighter 2 lands at 4,
    // heavier 2 with lighter 5 stays at 2.
    const int at = heavier > lighter ? heavier - 1 : heavier;
    merged.bodyMass[at] = m;
    merged.bodyX[at] = cx;
    merged.bodyY[at] = cy;
    if (merged.bodyIsStar != nullptr && arrays.bodyIsStar[heavier] == 0 &&
        arrays.bodyIsStar[lighter] != 0) {
        merged.bodyIsStar[at] = 1;
        merged.bodyEmission[at] = arrays.bodyEmission[lighter];
        enterStarLights(merged);
    }
    merged.absorbed.push_back({arrays.bodyHandle[lighter], arrays.bodyHandle[heavier]});
    merged.mergeEnergyChange += after - before;

    const auto n = static_cast<std::size_t>(merged.n);
    for (std::vector<double>* state : {&run.x, &run.y, &run.vx, &run.vy}) {
        state->reserve(n);
    }
    // Skipping the lighter while going in index order brings the survivor to index `at`, in step
    // with the arrays.
    for (int i = 0; i < arrays.n; ++i) {
        if (i == lighter) {
            continue;
        }
        const bool survivor = i == heavier;
        run.x.push_back(survivor ? cx : x[i]);
        run.y.push_back(survivor ? cy : y[i]);
        run.vx.push_back(survivor ? cvx : vx[i]);
        run.vy.push_back(survivor ? cvy : vy[i]);
    }
    return run;
}

}  // namespace orbyx
