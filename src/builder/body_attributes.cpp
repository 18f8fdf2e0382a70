/*
 * Constant tables that give each size, colour and type button the values it puts into the next
 * body. PlacementBuilder looks records up by command id.
 */
#include "builder/body_attributes.h"

namespace orbyx {

namespace {

// Medium, Red and Glowing are checked at start and match the defaults of PlacementState; change
// both together.
constexpr SizeClass sizeRecords[] = {
    {{cmdLargest, 7, "Largest", false}, 1.0, 10000.0}, {{cmdLarge, 8, "Large", false}, 0.8, 1000.0},
    {{cmdMedium, 9, "Medium", true}, 0.6, 100.0},      {{cmdSmall, 10, "Small", false}, 0.4, 10.0},
    {{cmdSmallest, 11, "Smallest", false}, 0.2, 1.0},
};

// The colour index is independent of the button order: Red comes first but is entry 2 of
// colourTable.
constexpr BodyColour colourRecords[] = {
    {{cmdRed, 12, "Red", true}, 2},        {{cmdGreen, 13, "Green", false}, 3},
    {{cmdBlue, 14, "Blue", false}, 4},     {{cmdMagenta, 15, "Magenta", false}, 5},
    {{cmdYellow, 16, "Yellow", false}, 6}, {{cmdCyan, 17, "Cyan", false}, 1},
    {{cmdWhite, 18, "White", false}, 0},
};

constexpr BodyType typeRecords[] = {
    {{cmdReflective, 19, "Reflective", false}, 0},
    {{cmdGlowing, 20, "Glowing", true}, 1},
};

}  // namespace

constexpr std::span<const SizeClass> sizeClasses = sizeRecords;
constexpr std::span<const BodyColour> bodyColours = colourRecords;
constexpr std::span<const BodyType> bodyTypes = typeRecords;

}  // namespace orbyx
