#pragma once

#include <span>
#include <vector>

namespace orbyx {

// The values an axis of a plot spans.
struct AxisRange {
    double low = 0.0;
    double high = 1.0;

    bool operator==(const AxisRange&) const = default;
};

// The range of a logarithmic axis, as exponents of ten: from the decade at or below the
// smallest positive finite value to the decade at or above the largest, at least one decade
// wide. Zeros, negative and non-finite values are left out; without any value, `fallback`.
AxisRange decadeRange(std::span<const double> values, AxisRange fallback);

// The range of a linear axis from 0 (or the smallest value, when below 0) to the largest
// finite value, widened to the nearest tick of niceTicks; [0, 1] without a positive value.
AxisRange linearRange(std::span<const double> values);

// Tick values inside range (ends included) at a step of 1, 2 or 5 times a power of ten, the
// smallest step that gives at most maxTicks intervals. Empty for an empty or reversed range.
std::vector<double> niceTicks(AxisRange range, int maxTicks);

}  // namespace orbyx
