/*
 * Fits plot axes to sample values and compares the results with tables: decadeRange gives whole
 * powers of ten, linearRange a range reaching zero, niceTicks the positions of ticks within a
 * range. The tests share nothing but the fallback range. Ranges must match exactly, ticks to
 * within 1e-12.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "controls/plot_axes.h"

namespace orbyx {
namespace {

// No row's values span these decades, so a result equal to this range shows that the fallback was
// taken.
constexpr AxisRange fallback{-16.0, -12.0};

TEST(PlotAxesTest, DecadesCoverThePositiveFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::vector<double> values;
        AxisRange decades;
    };
    // The logarithm of 2.8e-6 is about -5.55 and that of 1.2e-5 about -4.92, so the range opens
    // outwards to -6 and -4. A lone 1e-3 lies on a decade and is given one decade above it.
    const Case cases[] = {
        {{2.8e-6, 1.2e-5}, {-6.0, -4.0}},
        {{3e-8}, {-8.0, -7.0}},
        {{1e-3}, {-3.0, -2.0}},
        {{5e-3, 0.0, 2e-9, -1.0, std::nan(""), inf}, {-9.0, -2.0}},
        {{0.0, -3.0, std::nan(""), inf}, fallback},
        {{}, fallback},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decadeRange(c.values, fallback), c.decades) << c.values.size();
    }
}

TEST(PlotAxesTest, LinearRangesStartAtZeroAndEndOnATick) {
    struct Case {
        std::vector<double> values;
        AxisRange range;
    };
    const Case cases[] = {
        {{1.8, 1.95}, {0.0, 2.0}},  {{137.0}, {0.0, 150.0}}, {{0.1, 1.52}, {0.0, 2.0}},
        {{-3.0, 4.0}, {-4.0, 4.0}}, {{0.0}, {0.0, 1.0}},     {{std::nan("")}, {0.0, 1.0}},
        {{}, {0.0, 1.0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linearRange(c.values), c.range) << c.values.size();
    }
}

TEST(PlotAxesTest, TicksStepByOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        AxisRange range;
        int maxTicks;
        std::vector<double> ticks;
    };
    // From -16 to -4 a step of 2 would need seven ticks, so the step becomes 5. The row with a
    // limit of 3 still expects four ticks.
    const Case cases[] = {
        {{0.0, 2.0}, 5, {0.0, 0.5, 1.0, 1.5, 2.0}},
        {{0.0, 150.0}, 5, {0.0, 50.0, 100.0, 150.0}},
        {{-16.0, -4.0}, 5, {-15.0, -10.0, -5.0}},
        {{-7.0, -4.0}, 3, {-7.0, -6.0, -5.0, -4.0}},
        {{0.0, 1.0}, 0, {}},
        {{1.0, 1.0}, 5, {}},
        {{2.0, 1.0}, 5, {}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = niceTicks(c.range, c.maxTicks);
        // Stops here on a size mismatch, since the loop indexes both vectors.
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.range.low << " " << c.range.high;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_NEAR(ticks[i], c.ticks[i], 1e-12);
        }
    }
}

}  // namespace
}  // namespace orbyx
