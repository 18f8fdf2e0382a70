#include "sim/start_checks.h"

#include <cmath>
#include <string>
#include <vector>

#include "model/body_arrays.h"
#include "model/body_list.h"
#include "platform/message.h"
#include "sim/integration_scheme.h"

namespace orbyx {

namespace {

// A value as a message shows it, as times are shown.
std::string shown(double value) {
    return shownTime(value);
}

// The starting state of every body, in array order (index 0 is the head of the list).
struct StartState {
    std::vector<double> x, y, vx, vy, mass;
};

StartState startState(const BodyList& bodies, int n) {
    StartState state;
    const Body* body = bodies.head;
    for (int i = 0; i < n && body != nullptr; ++i, body = body->next) {
        state.x.push_back(body->x);
        state.y.push_back(body->y);
        state.vx.push_back(body->vx);
        state.vy.push_back(body->vy);
        state.mass.push_back(body->mass);
    }
    return state;
}

RunFailure cannotRun(const Message& reason) {
    return {messageText(
        {ORBYX_TRANSLATABLE("orbyx", "The system cannot be run: %1"), {messageText(reason)}})};
}

std::optional<RunFailure> checkKineticEnergies(const StartState& s, int n, double& energy) {
    for (int i = 0; i < n; ++i) {
        const double speedSquared = s.vx[i] * s.vx[i] + s.vy[i] * s.vy[i];
        const double kinetic = 0.5 * s.mass[i] * speedSquared;
        if (!std::isfinite(kinetic)) {
            return cannotRun(
                {ORBYX_TRANSLATABLE("orbyx",
                                    "the kinetic energy of %1 (mass %2, speed %3) "
                                    "is not a finite number."),
                 {bodyName(n, i), shown(s.mass[i]), shown(std::hypot(s.vx[i], s.vy[i]))}});
        }
        energy += kinetic;
    }
    return std::nullopt;
}

// The attraction energy of every pair and the sum of their squared distances, in one pass
// without branches: both are finite when every pair is (a sum of huge finite terms may still
// overflow, and then the pairs are looked at one by one).
bool pairsLookFinite(const StartState& s, int n, double softening, double& energy) {
    double attraction = 0.0;
    double squares = 0.0;
    for (int i = 0; i < n; ++i) {
        const double xi = s.x[i], yi = s.y[i], mi = s.mass[i];
        double rowAttraction = 0.0;
        double rowSquares = 0.0;
#pragma omp simd reduction(+ : rowAttraction, rowSquares)
        for (int j = i + 1; j < n; ++j) {
            const double dx = s.x[j] - xi;
            const double dy = s.y[j] - yi;
            const double squared = dx * dx + dy * dy;
            rowAttraction += mi * s.mass[j] / std::sqrt(squared + softening);
            rowSquares += squared;
        }
        attraction += rowAttraction;
        squares += rowSquares;
    }
    energy -= attraction;
    return std::isfinite(attraction) && std::isfinite(squares);
}

// The first pair whose distance or attraction is not finite, the older body first.
std::optional<RunFailure> findInfiniteAttraction(const StartState& s, int n, double softening) {
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const double dx = s.x[j] - s.x[i];
            const double dy = s.y[j] - s.y[i];
            const double squared = dx * dx + dy * dy;
            const double attraction = s.mass[i] * s.mass[j] / std::sqrt(squared + softening);
            if (!std::isfinite(squared) || !std::isfinite(attraction)) {
                return cannotRun(
                    {ORBYX_TRANSLATABLE("orbyx",
                                        "the attraction of %1 and %2 (masses %3 and %4, %5 apart, "
                                        "softening %6) is not a finite number."),
                     {bodyName(n, j), bodyName(n, i), shown(s.mass[j]), shown(s.mass[i]),
                      shown(std::sqrt(squared)), shown(softening)}});
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<RunFailure> checkStart(const SchemeRun& scheme, const BodyArrays& arrays,
                                     const BodyList& bodies, double softening) {
    const int n = arrays.n;
    const StartState state = startState(bodies, n);
    if (static_cast<int>(state.x.size()) != n) {
        return std::nullopt;
    }
    double energy = 0.0;
    if (std::optional<RunFailure> failure = checkKineticEnergies(state, n, energy)) {
        return failure;
    }
    if (!pairsLookFinite(state, n, softening, energy)) {
        if (std::optional<RunFailure> failure = findInfiniteAttraction(state, n, softening)) {
            return failure;
        }
    }
    if (!std::isfinite(energy)) {
        return cannotRun({ORBYX_TRANSLATABLE("orbyx", "its energy is not a finite number."), {}});
    }
    // The scheme's own start: positions and velocities from its polynomials at time 0, which
    // forces that are not finite make not finite.
    std::vector<double> x(n), y(n), vx(n), vy(n);
    scheme.publishPositions(0.0, x.data(), y.data());
    scheme.velocitiesAt(0.0, vx.data(), vy.data());
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]) || !std::isfinite(vx[i]) ||
            !std::isfinite(vy[i])) {
            return cannotRun(
                {ORBYX_TRANSLATABLE("orbyx", "the force on %1 is not a finite number."),
                 {bodyName(n, i)}});
        }
    }
    return std::nullopt;
}

std::optional<RunFailure> checkFrame(const BodyArrays& arrays, double time) {
    for (int i = 0; i < arrays.n; ++i) {
        if (!std::isfinite(arrays.bodyX[i]) || !std::isfinite(arrays.bodyY[i])) {
            return RunFailure{messageText(
                {ORBYX_TRANSLATABLE("orbyx",
                                    "The position of %1 is not a finite number at the time %2: "
                                    "its force or its step overflowed; the run was stopped."),
                 {bodyName(arrays.n, i), shownTime(time)}})};
        }
    }
    return std::nullopt;
}

}  // namespace orbyx
