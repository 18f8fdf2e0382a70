#pragma once

#include <cstdint>

#include "platform/relaxed_atomic.h"

namespace orbyx {

// Factor between the builder's mass unit and a Body's gravitational parameter.
inline constexpr double massScale = 8167010000000000.0;
// Its inverse as the scenario reader applies it.
inline constexpr double inverseMassScale = 1.2244383195318728e-16;

// Names one body for the life of the process: selection, edits, the history and the run's
// arrays hold handles, never Body pointers. Every body created gets an id never given before
// (0 names no body), so a handle of a body that was deleted or replaced by a load finds
// nothing rather than another body. A body keeps its handle when it is saved, edited or
// brought back by the history.
struct BodyHandle {
    std::uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(BodyHandle, BodyHandle) = default;
};

// A handle never given before.
BodyHandle newBodyHandle();

// One star or planet of the scenario being edited. Allocated zero-filled.
struct Body {
    Body* prev;             // towards newer bodies; the head's prev is the oldest body
    Body* next;             // towards older bodies; the oldest body's next is the head
    const float* colour;    // ColourTable colour (RGBA)
    const float* emission;  // ColourTable emission colour, stars only
    int lightNumber;        // 1..8: the light given when made a star; 0 if never a star
    int isStar;             // 1 star, 0 planet
    double radius;          // sphere radius in scene units
    double x, y;            // position
    double vx, vy;          // velocity
    double mass;            // gravitational parameter
    int colourIndex;        // index into the ColourTable as given (may be out of range)
    BodyHandle handle;      // who the body is
};

// The ring of bodies, newest first. One instance for the process.
struct BodyList {
    RelaxedAtomic<Body*> head{nullptr};
    RelaxedAtomic<int> bodyCount{0};
    RelaxedAtomic<double> totalMass{0.0};
    RelaxedAtomic<int> starCount{0};
};

extern BodyList bodyList;

// Creates a body at rest, not a star, with mass * massScale, makes it the new head of list,
// stores it in *out (when out is not null) and returns it.
Body* createBody(BodyList& list, Body** out, double x, double y, double radius, const float* colour,
                 double mass, int colourIndex);
// Makes a copy of `values` (links aside, handle included) the new head of list and adds its
// mass to totalMass. The history and the Bodies table rebuild the list with it.
Body* insertBody(BodyList& list, const Body& values);
// The same in the process-wide bodyList.
Body* createBody(Body** out, double x, double y, double radius, const float* colour, double mass,
                 int colourIndex);

// isStar 0: clears isStar only. Otherwise the body becomes a star with that emission colour
// and light number starNumber (1 for starNumber outside 1..8).
void makeStar(Body* body, int isStar, const float* emission, int starNumber);

// Releases every body of `list` and empties it; starCount is kept.
void clearBodies(BodyList& list);

}  // namespace orbyx
