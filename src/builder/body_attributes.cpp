/*
 * Holds the fixed tables behind the size, colour and type buttons, each row pairing a button with
 * the values it stands for. One row in each table is marked as checked at the start: Medium, Red
 * and Glowing.
 */
#include "builder/body_attributes.h"

#include "platform/message.h"
namespace orbyx {

namespace {

// Mass drops tenfold per row while the radius factor drops by 0.2: at a maxRadius of 50, Medium
// gives radius 30 and mass 100.
constexpr SizeClass sizeRecords[] = {
    {{cmdLargest, 7, ORBYX_TRANSLATABLE("orbyx", "Largest"), false}, 1.0, 10000.0},
    {{cmdLarge, 8, ORBYX_TRANSLATABLE("orbyx", "Large"), false}, 0.8, 1000.0},
    {{cmdMedium, 9, ORBYX_TRANSLATABLE("orbyx", "Medium"), true}, 0.6, 100.0},
    {{cmdSmall, 10, ORBYX_TRANSLATABLE("orbyx", "Small"), false}, 0.4, 10.0},
    {{cmdSmallest, 11, ORBYX_TRANSLATABLE("orbyx", "Smallest"), false}, 0.2, 1.0},
};

// The last number is the colour index, not the row: Red comes first but has index 2.
constexpr BodyColour colourRecords[] = {
    {{cmdRed, 12, ORBYX_TRANSLATABLE("orbyx", "Red"), true}, 2},
    {{cmdGreen, 13, ORBYX_TRANSLATABLE("orbyx", "Green"), false}, 3},
    {{cmdBlue, 14, ORBYX_TRANSLATABLE("orbyx", "Blue"), false}, 4},
    {{cmdMagenta, 15, ORBYX_TRANSLATABLE("orbyx", "Magenta"), false}, 5},
    {{cmdYellow, 16, ORBYX_TRANSLATABLE("orbyx", "Yellow"), false}, 6},
    {{cmdCyan, 17, ORBYX_TRANSLATABLE("orbyx", "Cyan"), false}, 1},
    {{cmdWhite, 18, ORBYX_TRANSLATABLE("orbyx", "White"), false}, 0},
};

constexpr BodyType typeRecords[] = {
    {{cmdReflective, 19, ORBYX_TRANSLATABLE("orbyx", "Reflective"), false}, 0},
    {{cmdGlowing, 20, ORBYX_TRANSLATABLE("orbyx", "Glowing"), true}, 1},
};

}  // namespace

// The header's extern declarations give these constexpr spans external linkage; without them each
// would be private to this source.
constexpr std::span<const SizeClass> sizeClasses = sizeRecords;
constexpr std::span<const BodyColour> bodyColours = colourRecords;
constexpr std::span<const BodyType> bodyTypes = typeRecords;

}  // namespace orbyx
