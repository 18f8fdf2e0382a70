/*
 * Keeps the table of sphere drawings and answers lookups by row number, so the order of its
 * entries gives stored rows their meaning.
 */
#include "controls/sphere_drawings.h"

#include <array>

#include "platform/message.h"

namespace orbyx {

namespace {

constexpr std::array<SphereDrawing, 2> drawings = {{
    {ORBYX_TRANSLATABLE("orbyx", "Fast"), true},
    {ORBYX_TRANSLATABLE("orbyx", "Classic"), false},
}};

}  // namespace

std::span<const SphereDrawing> sphereDrawings() {
    return drawings;
}

const SphereDrawing& sphereDrawingAt(int row) {
    return row >= 0 && row < static_cast<int>(drawings.size()) ? drawings[row] : drawings[0];
}

int classicDrawingRow() {
    // Searches by flag rather than assuming a position; with the present table it returns 1.
    for (int row = 0; row < static_cast<int>(drawings.size()); ++row) {
        if (!drawings[row].impostors) {
            return row;
        }
    }
    return 0;
}

}  // namespace orbyx
