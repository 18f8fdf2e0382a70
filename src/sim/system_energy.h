#pragma once

namespace orbyx {

// Kinetic plus softened potential energy of n bodies whose mass fields are gravitational
// parameters: sum mu_i |v_i|^2 / 2 - sum over i < j of mu_i mu_j / sqrt(|r_i - r_j|^2 + s).
// This is the energy times the gravitational constant, conserved by the force law.
double systemEnergy(int n, const double* mass, const double* x, const double* y, const double* vx,
                    const double* vy, double softening);

}  // namespace orbyx
