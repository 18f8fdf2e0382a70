/*
 * Tests a value against a range and puts the range into words. Both treat an infinite bound as no
 * limit at that end, whatever its taken flag says. The wording is picked from a table of complete
 * phrases by whole or not, kind of lower end and kind of upper end, and the bounds are then filled
 * in as text.
 */
#include "model/value_range.h"

#include <charconv>
#include <cmath>

#include "platform/message.h"

namespace orbyx {

namespace {

// A bound as a message shows it: "%g", as the pages show their values.
std::string boundText(double bound) {
    char buffer[32];
    // Six significant digits at most: 5000 gives "5000" and 1234567 gives "1.23457e+06". The
    // longest result, such as "-1.79769e+308", fits well within 32 characters, so the error code
    // needs no look.
    const std::to_chars_result end =
        std::to_chars(buffer, buffer + sizeof buffer, bound, std::chars_format::general, 6);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, end.ptr);
}

}  // namespace

bool isInRange(const ValueRange& range, double value) {
    // Finiteness has to be tested on its own: infinity equals its own trunc and would pass as a
    // whole number, and it would also meet an open-ended bound.
    if (!std::isfinite(value) || (range.whole && std::trunc(value) != value)) {
        return false;
    }
    // With strictlyBetween(0, 180) both 0 and 180 fail; with wholeFromTo(2, 1000) both 2 and 1000
    // pass.
    const bool aboveLowest = range.lowestTaken ? value >= range.lowest : value > range.lowest;
    const bool belowHighest = range.highestTaken ? value <= range.highest : value < range.highest;
    return aboveLowest && belowHighest;
}

std::string describeRange(const ValueRange& range) {
    // By the kind of each end: none, taken, or left out; and whole numbers or any.
    enum End { None, Taken, Open };
    // The bound is looked at before the flag, because a missing end still has its taken flag set
    // by default.
    const auto kind = [](double bound, bool taken) {
        return !std::isfinite(bound) ? None : taken ? Taken : Open;
    };
    // Rows follow the lower end and columns the upper end, both in the order of End, so reordering
    // the enum means reordering the table.
    static constexpr const char* templates[2][3][3] = {
        {{ORBYX_TRANSLATABLE("orbyx", "any number"),
          ORBYX_TRANSLATABLE("orbyx", "a number of %2 or less"),
          ORBYX_TRANSLATABLE("orbyx", "a number below %2")},
         {ORBYX_TRANSLATABLE("orbyx", "a number of %1 or more"),
          ORBYX_TRANSLATABLE("orbyx", "a number from %1 to %2"),
          ORBYX_TRANSLATABLE("orbyx", "a number of %1 or more and below %2")},
         {ORBYX_TRANSLATABLE("orbyx", "a number above %1"),
          ORBYX_TRANSLATABLE("orbyx", "a number above %1 and of %2 or less"),
          ORBYX_TRANSLATABLE("orbyx", "a number above %1 and below %2")}},
        {{ORBYX_TRANSLATABLE("orbyx", "any whole number"),
          ORBYX_TRANSLATABLE("orbyx", "a whole number of %2 or less"),
          ORBYX_TRANSLATABLE("orbyx", "a whole number below %2")},
         {ORBYX_TRANSLATABLE("orbyx", "a whole number of %1 or more"),
          ORBYX_TRANSLATABLE("orbyx", "a whole number from %1 to %2"),
          ORBYX_TRANSLATABLE("orbyx", "a whole number of %1 or more and below %2")},
         {ORBYX_TRANSLATABLE("orbyx", "a whole number above %1"),
          ORBYX_TRANSLATABLE("orbyx", "a whole number above %1 and of %2 or less"),
          ORBYX_TRANSLATABLE("orbyx", "a whole number above %1 and below %2")}},
    };
    // wholeFromTo(2, 1000) picks [1][Taken][Taken], which reads "a whole number from 2 to 1000"
    // once filled.
    const char* text = templates[range.whole ? 1 : 0][kind(range.lowest, range.lowestTaken)]
                                [kind(range.highest, range.highestTaken)];
    // Both bounds are passed each time, so %1 stays the lowest and %2 the highest. For above(0.0)
    // the second text is "inf", which the chosen phrase does not mention.
    return messageText({text, {boundText(range.lowest), boundText(range.highest)}});
}

}  // namespace orbyx
