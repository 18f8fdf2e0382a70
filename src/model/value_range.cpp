#include "model/value_range.h"

#include <charconv>
#include <cmath>

namespace orbyx {

namespace {

// A bound as a message shows it: "%g", as the pages show their values.
std::string boundText(double bound) {
    char buffer[32];
    const std::to_chars_result end =
        std::to_chars(buffer, buffer + sizeof buffer, bound, std::chars_format::general, 6);
    return std::string(buffer, end.ptr);
}

}  // namespace

bool isInRange(const ValueRange& range, double value) {
    if (!std::isfinite(value) || (range.whole && std::trunc(value) != value)) {
        return false;
    }
    const bool aboveLowest = range.lowestTaken ? value >= range.lowest : value > range.lowest;
    const bool belowHighest = range.highestTaken ? value <= range.highest : value < range.highest;
    return aboveLowest && belowHighest;
}

std::string describeRange(const ValueRange& range) {
    const std::string number = range.whole ? "a whole number" : "a number";
    const bool hasLowest = std::isfinite(range.lowest);
    const bool hasHighest = std::isfinite(range.highest);
    if (hasLowest && hasHighest && range.lowestTaken && range.highestTaken) {
        return number + " from " + boundText(range.lowest) + " to " + boundText(range.highest);
    }
    std::string text = hasLowest || hasHighest ? number : "any " + number.substr(2);
    if (hasLowest) {
        text += range.lowestTaken ? " of " + boundText(range.lowest) + " or more"
                                  : " above " + boundText(range.lowest);
    }
    if (hasLowest && hasHighest) {
        text += " and";
    }
    if (hasHighest) {
        text += range.highestTaken ? " of " + boundText(range.highest) + " or less"
                                   : " below " + boundText(range.highest);
    }
    return text;
}

}  // namespace orbyx
