#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

// The pair sums the integration schemes share, for the softened force law: a pair at
// separation d pulls with mass * d / (|d|^2 + softening)^(3/2).
//
// The loops are written for the vectoriser: flat arrays that never alias, one call per side
// of the body being summed (j < i, then j > i), and sums that may be split into lanes, which
// changes results only by rounding. A file that includes this header compiles with
// -fopenmp-simd -fno-math-errno so that they vectorise.

namespace orbyx {

// The bodies a sum runs over: positions, velocities and masses, n values each.
struct PairSources {
    const double* x;
    const double* y;
    const double* vx;
    const double* vy;
    const double* mass;
};

// The same bodies' acceleration F and its first time derivative F1, as the first pass sums
// them: what the second pass needs besides the sources.
struct PairDerivatives {
    const double* fx;
    const double* fy;
    const double* f1x;
    const double* f1y;
};

// Sums on one body, x and y, where asked for the scale of the pulls that were added, and
// where asked the smallest squared distance (unsoftened) to a body summed.
struct PairSums {
    double x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
    double scale = 0.0;
    double closestSquared = std::numeric_limits<double>::infinity();
};

// Whether a sum also keeps the smallest squared distance it met: merging on contact finds its
// pairs in the sums the step makes anyway.
enum class CloseWatch { Off, On };

// Whether a first-pass sum also adds up the scale of its pulls: the sum of mass / (|d|^2 +
// softening), at least the sum of the pulls' sizes. Against it an acceleration can be told
// from the rounding of pulls that cancel.
enum class PullScale { Left, Summed };

// m3 = mass * sqrt(C) * C with C = 1 / (|d|^2 + softening): a pair pulls with m3 * d.
inline double pairFactor(double mass, double dx, double dy, double softening) {
    const double c = 1.0 / (dx * dx + dy * dy + softening);
    return mass * std::sqrt(c) * c;
}

// Adds the pull of bodies [begin, end) on body i, and its first time derivative, to
// `sums` (x, y: the acceleration F; dx, dy: its derivative F1).
template <PullScale pullScale = PullScale::Left, CloseWatch closeWatch = CloseWatch::Off>
[[gnu::always_inline]] inline void addAccelerationAndJerk(const PairSources& s, int i, int begin,
                                                          int end, double softening,
                                                          PairSums& sums) {
    const double* __restrict x = s.x;
    const double* __restrict y = s.y;
    const double* __restrict vx = s.vx;
    const double* __restrict vy = s.vy;
    const double* __restrict mass = s.mass;
    const double xi = x[i], yi = y[i], vxi = vx[i], vyi = vy[i];
    double sx = 0.0, sy = 0.0, s1x = 0.0, s1y = 0.0, sc = 0.0;
    double closest = sums.closestSquared;
#pragma omp simd reduction(+ : sx, sy, s1x, s1y, sc) reduction(min : closest)
    for (int j = begin; j < end; ++j) {
        const double dx = x[j] - xi, dy = y[j] - yi;
        const double wx = vx[j] - vxi, wy = vy[j] - vyi;
        if constexpr (closeWatch == CloseWatch::On) {
            closest = std::min(closest, dx * dx + dy * dy);
        }
        const double c = 1.0 / (dx * dx + dy * dy + softening);
        const double m3 = mass[j] * std::sqrt(c) * c;
        const double a = (dx * wx + dy * wy) * c;
        sx += m3 * dx;
        sy += m3 * dy;
        s1x += m3 * (wx - 3.0 * a * dx);
        s1y += m3 * (wy - 3.0 * a * dy);
        if constexpr (pullScale == PullScale::Summed) {
            sc += mass[j] * c;
        }
    }
    sums.x += sx;
    sums.y += sy;
    sums.dx += s1x;
    sums.dy += s1y;
    if constexpr (pullScale == PullScale::Summed) {
        sums.scale += sc;
    }
    if constexpr (closeWatch == CloseWatch::On) {
        sums.closestSquared = closest;
    }
}

// Adds the second and third time derivatives F2 and F3 of the pull of bodies [begin, end)
// on body i to `sums` (x, y: F2; dx, dy: F3), from every body's full F and F1 in `f`.
inline void addSnapAndCrackle(const PairSources& s, const PairDerivatives& f, int i, int begin,
                              int end, double softening, PairSums& sums) {
    const double* __restrict x = s.x;
    const double* __restrict y = s.y;
    const double* __restrict vx = s.vx;
    const double* __restrict vy = s.vy;
    const double* __restrict fx = f.fx;
    const double* __restrict fy = f.fy;
    const double* __restrict f1x = f.f1x;
    const double* __restrict f1y = f.f1y;
    const double* __restrict mass = s.mass;
    const double xi = x[i], yi = y[i], vxi = vx[i], vyi = vy[i];
    const double fxi = fx[i], fyi = fy[i], f1xi = f1x[i], f1yi = f1y[i];
    double s2x = 0.0, s2y = 0.0, s3x = 0.0, s3y = 0.0;
#pragma omp simd reduction(+ : s2x, s2y, s3x, s3y)
    for (int j = begin; j < end; ++j) {
        const double dx = x[j] - xi, dy = y[j] - yi;
        const double wx = vx[j] - vxi, wy = vy[j] - vyi;
        const double c = 1.0 / (dx * dx + dy * dy + softening);
        const double m3 = mass[j] * std::sqrt(c) * c;
        const double a = (dx * wx + dy * wy) * c;
        const double dFx = fx[j] - fxi, dFy = fy[j] - fyi;
        const double dF1x = f1x[j] - f1xi, dF1y = f1y[j] - f1yi;
        const double b = (wx * wx + wy * wy + dx * dFx + dy * dFy) * c + a * a;
        const double cc =
            (dx * dF1x + dy * dF1y + 3.0 * (wx * dFx + wy * dFy)) * c + a * (3.0 * b - 4.0 * a * a);
        const double ux = wx - 3.0 * a * dx, uy = wy - 3.0 * a * dy;
        const double p2x = m3 * (dFx - 6.0 * a * ux - 3.0 * b * dx);
        const double p2y = m3 * (dFy - 6.0 * a * uy - 3.0 * b * dy);
        s2x += p2x;
        s2y += p2y;
        s3x += m3 * (dF1x - 9.0 * b * ux - 3.0 * cc * dx) - 9.0 * a * p2x;
        s3y += m3 * (dF1y - 9.0 * b * uy - 3.0 * cc * dy) - 9.0 * a * p2y;
    }
    sums.x += s2x;
    sums.y += s2y;
    sums.dx += s3x;
    sums.dy += s3y;
}

// Both sums over every body but i: j < i, then j > i, in index order.
template <PullScale pullScale = PullScale::Left, CloseWatch closeWatch = CloseWatch::Off>
[[gnu::always_inline]] inline void sumAccelerationAndJerk(const PairSources& s, int i, int n,
                                                          double softening, PairSums& sums) {
    addAccelerationAndJerk<pullScale, closeWatch>(s, i, 0, i, softening, sums);
    addAccelerationAndJerk<pullScale, closeWatch>(s, i, i + 1, n, softening, sums);
}

// The body other than i nearest to it among n bodies at (x, y): the partner of a close pair
// once a sum has found one (a look taken only then).
inline int nearestOtherBody(const double* x, const double* y, int n, int i) {
    int nearest = -1;
    double best = std::numeric_limits<double>::infinity();
    for (int j = 0; j < n; ++j) {
        const double dx = x[j] - x[i], dy = y[j] - y[i];
        const double d2 = dx * dx + dy * dy;
        if (j != i && d2 < best) {
            best = d2;
            nearest = j;
        }
    }
    return nearest;
}

inline void sumSnapAndCrackle(const PairSources& s, const PairDerivatives& f, int i, int n,
                              double softening, PairSums& sums) {
    addSnapAndCrackle(s, f, i, 0, i, softening, sums);
    addSnapAndCrackle(s, f, i, i + 1, n, softening, sums);
}

}  // namespace orbyx
