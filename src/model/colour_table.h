#pragma once

namespace orbyx {

// One entry of the constant body colour table: the name the builder shows, the body colour
// and the emission colour a star of that colour glows with (RGBA, single precision).
struct ColourEntry {
    const char* name;
    float colour[4];
    float emission[4];
};

inline constexpr int colourCount = 7;
inline constexpr int colourWhite = 0;
inline constexpr int colourRed = 2;

extern const ColourEntry colourTable[colourCount];

// True when index selects an entry of the table.
constexpr bool isColourIndex(int index) { return index >= 0 && index < colourCount; }

}  // namespace orbyx
