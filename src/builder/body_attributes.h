#pragma once

#include <span>

#include "builder/builder_commands.h"

namespace orbyx {

// The choices of the builder's toolbar that set what the next new body gets.

// A size class: newRadius := maxRadius (at the moment of the choice) × radiusFactor.
struct SizeClass {
    BuilderButton button;
    double radiusFactor;
    double mass;  // newMass, the mass class value
};

// A colour of the colour table.
struct BodyColour {
    BuilderButton button;
    int colourIndex;
};

// Reflective (0) or Glowing (1).
struct BodyType {
    BuilderButton button;
    int glowing;
};

// Each table in toolbar order.
extern const std::span<const SizeClass> sizeClasses;
extern const std::span<const BodyColour> bodyColours;
extern const std::span<const BodyType> bodyTypes;

}  // namespace orbyx
