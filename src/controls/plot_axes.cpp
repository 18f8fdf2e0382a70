/*
 * Chooses ranges and tick values for plot axes. niceStep supplies the round step for both
 * linearRange and niceTicks, while decadeRange works on exponents of ten and needs no step.
 */
#include "controls/plot_axes.h"

#include <algorithm>
#include <cmath>

namespace orbyx {

namespace {

constexpr int linearTicks = 5;

// The smallest step of 1, 2 or 5 times a power of ten that cuts span into at most intervals.
double niceStep(double span, int intervals) {
    // For a span of 7 and 5 intervals, rough is 1.4 and decade 1; factor 1 is too small, so the
    // step is 2.
    const double rough = span / intervals;
    const double decade = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        // The slack keeps a rounding error in rough from pushing an exact fit to the next factor,
        // say from 2 to 5.
        if (factor * decade >= rough * (1.0 - 1e-12)) {
            return factor * decade;
        }
    }
    return 10.0 * decade;
}

}  // namespace

AxisRange decadeRange(std::span<const double> values, AxisRange fallback) {
    bool any = false;
    double smallest = 0.0, largest = 0.0;
    for (const double value : values) {
        // Written as a negation so that NaN, which fails each comparison, is skipped too.
        if (!(value > 0.0) || !std::isfinite(value)) {
            continue;
        }
        smallest = any ? std::min(smallest, value) : value;
        largest = any ? std::max(largest, value) : value;
        any = true;
    }
    if (!any) {
        return fallback;
    }
    const double low = std::floor(std::log10(smallest));
    // Values from 30 to 4000 give 1 to 4. A lone 100 would give 2 to 2, so the upper end is raised
    // to 3.
    return {low, std::max(low + 1.0, std::ceil(std::log10(largest)))};
}

AxisRange linearRange(std::span<const double> values) {
    // Both ends start at 0, which keeps 0 on the axis: values from 3 to 7 use step 2 and give 0 to
    // 8.
    double low = 0.0, high = 0.0;
    for (const double value : values) {
        if (std::isfinite(value)) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    if (!(high > low)) {
        return {0.0, 1.0};
    }
    const double step = niceStep(high - low, linearTicks);
    return {std::floor(low / step) * step, std::ceil(high / step) * step};
}

std::vector<double> niceTicks(AxisRange range, int maxTicks) {
    const double span = range.high - range.low;
    if (!(span > 0.0) || !std::isfinite(span) || maxTicks < 1) {
        return {};
    }
    const double step = niceStep(span, maxTicks);
    std::vector<double> ticks;
    const double tolerance = 1e-9 * step;
    // The tolerance keeps a tick that rounding puts just outside an end. Multiplying k by the step
    // avoids the error that repeated adding would build up.
    for (double k = std::ceil((range.low - tolerance) / step); k * step <= range.high + tolerance;
         k += 1.0) {
        ticks.push_back(k * step);
    }
    return ticks;
}

}  // namespace orbyx
