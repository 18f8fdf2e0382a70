#pragma once

#include <cstdint>

#include "builder/builder_commands.h"
#include "model/body_list.h"
#include "model/colour_table.h"
#include "model/settings.h"

namespace orbyx {

// The ring placement's private random sequence: state starts at 1 for every window and is
// never reseeded, so each new window repeats the same ring positions.
struct RingRandom {
    std::uint32_t state = 1;
};

// Largest value nextRingRandom returns.
inline constexpr int ringRandomMax = 32767;

// Advances the state (state * 214013 + 2531011 mod 2^32) and returns its bits 16..30.
int nextRingRandom(RingRandom& random);

// The builder state of one InteractWindow. A default-constructed record holds the values of
// a newly created window: Unassisted, Medium (radius from the current maxRadius), Red,
// Glowing.
struct PlacementState {
    int mode = cmdUnassisted;
    int step = 0;               // clicks taken in the current sequence of mode
    BodyHandle anchor;          // centre body, or first member of a binary
    BodyHandle lastPlaced;      // newest body placed by a click (ring bodies excluded)
    double firstRadius = 0.0;   // ring: distance of the first radius click from anchor
    double secondRadius = 0.0;  // ring: distance of the second radius click from anchor
    double newRadius = settings.maxRadius * 0.6;
    double newMass = 100.0;  // mass class, in the builder's mass unit
    int newColourIndex = colourRed;
    const float* newColour = colourTable[colourRed].colour;
    const float* newEmission = colourTable[colourRed].emission;
    int glowing = 1;  // 1: new bodies are stars
    RingRandom ringRandom;
};

// Creates a body at rest at (x, y) with the state's radius, colour and mass class; it is not
// made a star here.
Body* createBodyWithNewAttributes(const PlacementState& state, double x, double y);

}  // namespace orbyx
