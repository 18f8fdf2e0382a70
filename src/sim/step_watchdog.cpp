#include "sim/step_watchdog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/body_arrays.h"
#include "model/settings.h"
#include "platform/message.h"
#include "sim/integration_scheme.h"

namespace orbyx {

namespace {

constexpr double leastFrameStepLimit = 1e8;
constexpr double frameStepsPerBody = 1e4;
// The share of the limit a frame of the default time step takes with steps that are fine.
constexpr double comfortableShare = 1e-3;

std::string countText(double count) {
    return std::to_string(static_cast<long long>(count));
}

RunFailure timeStepTooLarge(double timeStep, double frameTime, double limit) {
    return {messageText(
        {ORBYX_TRANSLATABLE("orbyx",
                            "The time step %1 is too large: the frame after the time %2 would "
                            "take more than %3 steps; the run was stopped."),
         {shownTime(timeStep), shownTime(frameTime), countText(limit)}})};
}

// Names the heaviest body and the closest pair, at the scheme's present time.
RunFailure stepsTooShort(const SchemeRun& scheme, const BodyArrays& arrays, double frameTime,
                         double limit) {
    const int n = arrays.n;
    std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
    scheme.publishPositions(scheme.time(), x.data(), y.data());
    const int heaviest =
        static_cast<int>(std::max_element(arrays.bodyMass, arrays.bodyMass + n) - arrays.bodyMass);
    int first = 0;
    int second = n > 1 ? 1 : 0;
    double closest = INFINITY;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const double distance = std::hypot(x[j] - x[i], y[j] - y[i]);
            if (distance < closest) {
                closest = distance;
                first = i;
                second = j;
            }
        }
    }
    return {messageText(
        {ORBYX_TRANSLATABLE("orbyx",
                            "The steps of the bodies have become too short: the frame after the "
                            "time %1 would take more than %2 steps. A huge mass or bodies very "
                            "close together make them so: %3 is the heaviest (mass %4), %5 and "
                            "%6 are the closest (%7 apart). The run was stopped."),
         {shownTime(frameTime), countText(limit), bodyName(n, heaviest),
          shownTime(arrays.bodyMass[heaviest]), bodyName(n, second), bodyName(n, first),
          shownTime(closest)}})};
}

}  // namespace

double frameStepLimit(int bodyCount) {
    return std::max(leastFrameStepLimit, frameStepsPerBody * bodyCount);
}

std::optional<RunFailure> checkStepsToFrame(const SchemeRun& scheme, const BodyArrays& arrays,
                                            double frameTime, double nextFrame, double stepsTaken) {
    const double limit = frameStepLimit(scheme.bodyCount());
    const double needed = stepsTaken + scheme.stepsToReach(nextFrame);
    if (needed <= limit) {
        return std::nullopt;
    }
    if (std::optional<RunFailure> vanished = scheme.collapsedStep()) {
        return vanished;
    }
    // Would a frame of the default time step from the bodies' present time, at their present
    // steps, take a small part of the limit? Then the time step is too large; otherwise the
    // steps are too short.
    const double timeStep = nextFrame - frameTime;
    if (timeStep > defaultTimeStep &&
        scheme.stepsToReach(scheme.time() + defaultTimeStep) <= comfortableShare * limit) {
        return timeStepTooLarge(timeStep, frameTime, limit);
    }
    return stepsTooShort(scheme, arrays, frameTime, limit);
}

}  // namespace orbyx
