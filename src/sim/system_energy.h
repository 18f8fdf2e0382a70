#pragma once

#include <vector>

namespace orbyx {

struct BodyArrays;
class SchemeRun;

// Kinetic plus softened potential energy of n bodies whose mass fields are gravitational
// parameters: sum mu_i |v_i|^2 / 2 - sum over i < j of mu_i mu_j / sqrt(|r_i - r_j|^2 + s).
// This is the energy times the gravitational constant, conserved by the force law.
double systemEnergy(int n, const double* mass, const double* x, const double* y, const double* vx,
                    const double* vy, double softening);

// The relative energy error (E_f - E_0) / |E_0| of a run's published frames, E_0 being the
// energy of the first frame measured (the run's frame 0). Each frame's energy takes its
// positions as published in the arrays' bodyX/bodyY, their masses, and the velocities the
// scheme evaluates at the frame time, with the softening the scheme uses, less the energy
// the run's merges added (BodyArrays::mergeEnergyChange); the velocity
// scratch is allocated once, for at most n bodies, so a measurement allocates nothing. The
// error is not a finite number when E_0 is 0.
class EnergyErrorMeter {
public:
    explicit EnergyErrorMeter(int n);

    // The error of the frame at frameTime just published into the arrays (0 for the first).
    double measure(const SchemeRun& scheme, const BodyArrays& arrays, double softening,
                   double frameTime);

private:
    std::vector<double> vx_, vy_;
    bool measuredFirst_ = false;
    double firstEnergy_ = 0.0;
};

}  // namespace orbyx
