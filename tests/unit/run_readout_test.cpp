#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "controls/run_readout.h"

namespace orbyx {
namespace {

TEST(RunReadoutTest, RatesAreCountedPerSecondOverTheLastSecondOfReadings) {
    RunReadout readout;
    EXPECT_EQ(readout.update({100.0, 0.0, 0, 0, std::nullopt, ""}), "t=0  0 fps  0 steps/s");
    // A quarter of a second per reading: 10 draws and 13025 steps each.
    std::string text;
    for (int i = 1; i <= 4; ++i) {
        text = readout.update({100.0 + 0.25 * i, 0.5 * i, 13025 * i, 10 * i, 0.0, ""});
    }
    EXPECT_EQ(text, "t=2  40 fps  52.1k steps/s  dE/E=0.0e+00");
    // Then the view stops drawing and the steps slow down: after a second only the new rates
    // are left.
    for (int i = 5; i <= 8; ++i) {
        text = readout.update(
            {100.0 + 0.25 * i, 12.3456789, 52100 + 100 * (i - 4), 40, -6.4321e-7, "Hermite"});
    }
    EXPECT_EQ(text, "Hermite  t=12.3457  0 fps  400 steps/s  dE/E=-6.4e-07");
}

TEST(RunReadoutTest, RatesKeepFourSignificantCharactersAndASuffix) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},      {949.6, "950"},  {52149.0, "52.1k"},
        {3.2e6, "3.2M"}, {4.5e9, "4.5G"}, {999.0, "999"},
    };
    for (const auto& [perSecond, text] : cases) {
        EXPECT_EQ(formatRate(perSecond), text) << perSecond;
    }
}

// The warning compares the error's size with the level; 0 turns it off, and a readout without
// an error (before the first measurement) never warns.
TEST(RunReadoutTest, TheEnergyWarningIsPassedByTheErrorsSizeUnlessItIsOff) {
    const struct {
        std::optional<double> error;
        double warning;
        bool past;
    } cases[] = {
        {0.02, 0.01, true},
        {-0.02, 0.01, true},
        {0.01, 0.01, false},
        {-0.005, 0.01, false},
        {5.0, 0.0, false},
        {std::nullopt, 0.01, false},
        {std::numeric_limits<double>::infinity(), 0.01, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(energyErrorPastWarning(c.error, c.warning), c.past)
            << c.error.value_or(-1.0) << " " << c.warning;
    }
}

}  // namespace
}  // namespace orbyx
