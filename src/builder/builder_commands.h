#pragma once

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

// True for the ids the PlacementBuilder handles: modes, sizes, colours and types.
constexpr bool isPlacementCommand(int id) {
    return (id >= cmdLarge && id <= cmdSmallest) || id == cmdWhite ||
           (id >= cmdUnassisted && id <= cmdCyan) || id == cmdEllipse || id == cmdReflective ||
           id == cmdGlowing;
}

}  // namespace orbyx
