/*
 * Sums the kinetic and softened pair energy of a set of bodies and turns successive sums into a
 * relative drift. The meter joins the positions already in the arrays with velocities the scheme
 * evaluates for the same frame time, and keeps its first sum as the reference for later calls.
 */
#include "sim/system_energy.h"

#include <cmath>

#include "model/body_arrays.h"
#include "sim/integration_scheme.h"

namespace orbyx {

double systemEnergy(int n, const double* mass, const double* x, const double* y, const double* vx,
                    const double* vy, double softening) {
    double kinetic = 0.0;
    double potential = 0.0;
    for (int i = 0; i < n; ++i) {
        kinetic += 0.5 * mass[i] * (vx[i] * vx[i] + vy[i] * vy[i]);
        // Starting at i + 1 counts each pair once and leaves out a body with itself.
        for (int j = i + 1; j < n; ++j) {
            const double dx = x[j] - x[i], dy = y[j] - y[i];
            potential -= mass[i] * mass[j] / std::sqrt(dx * dx + dy * dy + softening);
        }
    }
    return kinetic + potential;
}

EnergyErrorMeter::EnergyErrorMeter(int n)
    : vx_(static_cast<std::size_t>(n)), vy_(static_cast<std::size_t>(n)) {}

double EnergyErrorMeter::measure(const SchemeRun& scheme, const BodyArrays& arrays,
                                 double softening, double frameTime) {
    scheme.velocitiesAt(frameTime, vx_.data(), vy_.data());
    const double energy = systemEnergy(scheme.bodyCount(), arrays.bodyMass, arrays.bodyX,
                                       arrays.bodyY, vx_.data(), vy_.data(), softening);
    // With a first energy of -2, a later one of -1.9 and no merges, the result is 0.1 / 2 = 0.05.
    if (!measuredFirst_) {
        measuredFirst_ = true;
        firstEnergy_ = energy;
    }
    // What merges took away (or added) is not an error of the integration.
    return (energy - arrays.mergeEnergyChange - firstEnergy_) / std::abs(firstEnergy_);
}

}  // namespace orbyx
