#pragma once

#include <limits>
#include <string>

namespace orbyx {

// The values a parameter takes: a finite number from `lowest` to `highest`, each end taken
// or not, and whole or not. The pages refuse a value outside it on Apply, the headless mode
// refuses it on the command line, and both name the range with describeRange.
struct ValueRange {
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    bool lowestTaken = true;
    bool highestTaken = true;
    bool whole = false;
};

// Any finite number.
inline constexpr ValueRange anyNumber{};
// Any finite number of `lowest` or more.
constexpr ValueRange atLeast(double lowest) {
    return {.lowest = lowest};
}
// Any finite number above `lowest`.
constexpr ValueRange above(double lowest) {
    return {.lowest = lowest, .lowestTaken = false};
}
// Any finite number above `lowest` and below `highest`.
constexpr ValueRange strictlyBetween(double lowest, double highest) {
    return {.lowest = lowest, .highest = highest, .lowestTaken = false, .highestTaken = false};
}
// Whole numbers: any, `lowest` or more, or from `lowest` to `highest`.
inline constexpr ValueRange anyWholeNumber{.whole = true};
constexpr ValueRange wholeAtLeast(double lowest) {
    return {.lowest = lowest, .whole = true};
}
constexpr ValueRange wholeFromTo(double lowest, double highest) {
    return {.lowest = lowest, .highest = highest, .whole = true};
}

// True when value is finite, inside the range and, for a whole range, a whole number.
bool isInRange(const ValueRange& range, double value);

// The range as a message names it: "a number above 0", "a number of 0 or more", "a whole
// number from 2 to 1000", "any number".
std::string describeRange(const ValueRange& range);

}  // namespace orbyx
