#pragma once

#include <algorithm>
#include <span>

namespace orbyx {

// Toolbar command ids of the InteractWindow besides Stop and Run.

// Placement modes.
inline constexpr int cmdUnassisted = 40020;
inline constexpr int cmdCircle = 40021;
inline constexpr int cmdCircles = 40022;
inline constexpr int cmdBinary = 40023;
inline constexpr int cmdRing = 40024;
inline constexpr int cmdEllipse = 40054;

// Size classes.
inline constexpr int cmdLargest = 40025;
inline constexpr int cmdLarge = 40012;
inline constexpr int cmdMedium = 40013;
inline constexpr int cmdSmall = 40014;
inline constexpr int cmdSmallest = 40015;

// Colours.
inline constexpr int cmdWhite = 40018;
inline constexpr int cmdCyan = 40031;
inline constexpr int cmdRed = 40026;
inline constexpr int cmdGreen = 40027;
inline constexpr int cmdBlue = 40028;
inline constexpr int cmdMagenta = 40029;
inline constexpr int cmdYellow = 40030;

// Body types.
inline constexpr int cmdReflective = 40047;
inline constexpr int cmdGlowing = 40048;

// The toolbar button of one builder choice. Each button has an image of its own.
struct BuilderButton {
    int command;
    int image;  // index into the InteractWindow's toolbar images
    const char* tooltip;
    bool checkedAtStart;  // the choice a new window starts with
};

// The record of `records` whose button sends `command`, or null.
template <typename Record>
const Record* findByCommand(std::span<const Record> records, int command) {
    const auto found =
        std::ranges::find(records, command, [](const Record& r) { return r.button.command; });
    return found == records.end() ? nullptr : &*found;
}

}  // namespace orbyx
