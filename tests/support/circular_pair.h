#pragma once

#include <cmath>
#include <numbers>

#include "support/particles.h"

namespace orbyx::testing {

// Two bodies of gravitational parameter mu each, a apart, on a circular orbit about their
// centre of mass at the origin, for the softened force law.
struct CircularPair {
    double mu, a;

    double speed(double softening) const {
        return std::sqrt(mu * a * a / (2.0 * std::pow(a * a + softening, 1.5)));
    }
    double period(double softening) const {
        return 2.0 * std::numbers::pi * (a / 2.0) / speed(softening);
    }
    // Where the body at index 0 is at time t.
    double x0(double t, double softening) const {
        return -a / 2.0 * std::cos(2.0 * std::numbers::pi * t / period(softening));
    }
    double y0(double t, double softening) const {
        return -a / 2.0 * std::sin(2.0 * std::numbers::pi * t / period(softening));
    }
    void create(double softening) const {
        const double v = speed(softening);
        addParticle(a / 2.0, 0.0, 0.0, v, mu);    // oldest: index 1
        addParticle(-a / 2.0, 0.0, 0.0, -v, mu);  // newest: index 0
    }
};

}  // namespace orbyx::testing
