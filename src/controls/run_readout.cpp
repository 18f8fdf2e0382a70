/*
 * Builds a status text from successive readings of a run. Each update stores its reading in a ring
 * and derives the rates from the difference between that reading and the oldest one held, so the
 * counts passed in are running totals, not per-call amounts.
 */
#include "controls/run_readout.h"

#include <charconv>
#include <cmath>

#include "platform/message.h"

namespace orbyx {

namespace {

std::string format(double value, std::chars_format style, int precision) {
    char buffer[32];
    const std::to_chars_result end =
        std::to_chars(buffer, buffer + sizeof buffer, value, style, precision);
    return std::string(buffer, end.ptr);
}

}  // namespace

bool energyErrorPastWarning(std::optional<double> error, double warning) {
    return warning > 0.0 && error && std::abs(*error) > warning;
}

std::string formatRate(double perSecond) {
    struct Unit {
        double size;
        const char* suffix;
    };
    constexpr Unit units[] = {{1e9, "G"}, {1e6, "M"}, {1e3, "k"}};
    // Units run from largest to smallest, so the first match is the right one: 52100 misses G and
    // M and gives "52.1k", while 950 matches none and stays "950".
    for (const Unit& unit : units) {
        if (perSecond >= unit.size) {
            return format(perSecond / unit.size, std::chars_format::fixed, 1) + unit.suffix;
        }
    }
    return format(perSecond, std::chars_format::fixed, 0);
}

std::string RunReadout::update(const ReadoutReading& reading) {
    readings_[taken_ % kept] = reading;
    ++taken_;
    // Once the ring has wrapped, the slot due to be overwritten next holds the oldest reading. The
    // seventh reading goes to slot 1, taken_ becomes 7, and slot 2 still holds the third.
    const ReadoutReading& oldest = readings_[taken_ > kept ? taken_ % kept : 0];
    const double seconds = reading.wallSeconds - oldest.wallSeconds;
    const auto perSecond = [seconds](std::int64_t count) {
        // On the first update the oldest reading is the new one itself, so no time has passed and
        // the rates show 0.
        return seconds > 0.0 ? static_cast<double>(count) / seconds : 0.0;
    };
    std::string text = (reading.scheme.empty() ? "" : translated(reading.scheme.c_str()) + "  ") +
                       messageText({ORBYX_TRANSLATABLE("orbyx", "t=%1  %2 fps  %3 steps/s"),
                                    {format(reading.simTime, std::chars_format::general, 6),
                                     format(perSecond(reading.framesDrawn - oldest.framesDrawn),
                                            std::chars_format::fixed, 0),
                                     formatRate(perSecond(reading.steps - oldest.steps))}});
    if (reading.energyError) {
        text += messageText({ORBYX_TRANSLATABLE("orbyx", "  dE/E=%1"),
                             {format(*reading.energyError, std::chars_format::scientific, 1)}});
    }
    return text;
}

}  // namespace orbyx
