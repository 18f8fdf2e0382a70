#include "builder/placement_builder.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "builder/orbit_velocities.h"
#include "builder/place_ring.h"
#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/colour_table.h"
#include "model/nearest_body.h"
#include "model/settings.h"

namespace orbyx {

namespace {

struct ModeCommand {
    int id;
    std::string_view entryPrompt;
};

constexpr ModeCommand modeCommands[] = {
    {cmdUnassisted, "Unassisted - left click to place body at cursor position"},
    {cmdCircle, "Circle mode - left click on body at center of circle"},
    {cmdCircles, "Circles mode - left click on body at center of circle"},
    {cmdBinary, "Binary mode - left click to place first member of binary system."},
    {cmdRing, "Ring mode - left click on body at center of ring."},
    {cmdEllipse, "Ellipse mode - left click on center body at one focus."},
};

struct SizeCommand {
    int id;
    double radiusFactor;
    double mass;
};

constexpr SizeCommand sizeCommands[] = {
    {cmdLargest, 1.0, 10000.0}, {cmdLarge, 0.8, 1000.0}, {cmdMedium, 0.6, 100.0},
    {cmdSmall, 0.4, 10.0},      {cmdSmallest, 0.2, 1.0},
};

struct ColourCommand {
    int id;
    int colourIndex;
};

constexpr ColourCommand colourCommands[] = {
    {cmdWhite, 0}, {cmdCyan, 1},    {cmdRed, 2},    {cmdGreen, 3},
    {cmdBlue, 4},  {cmdMagenta, 5}, {cmdYellow, 6},
};

// The buttons afterClick enables once the BodyList holds a body.
constexpr int centreBodyModes[] = {cmdCircle, cmdCircles, cmdRing, cmdEllipse};

template <typename Command, std::size_t n>
const Command* findCommand(const Command (&commands)[n], int id) {
    const auto* found = std::find_if(std::begin(commands), std::end(commands),
                                     [id](const Command& c) { return c.id == id; });
    return found == std::end(commands) ? nullptr : found;
}

void selectColour(PlacementState& state, int colourIndex) {
    state.newColourIndex = colourIndex;
    state.newColour = colourTable[colourIndex].colour;
    state.newEmission = colourTable[colourIndex].emission;
}

// The common first half of every body-creating click except Ring.
Body* placeBody(PlacementState& state, double x, double y) {
    Body* body = createBodyWithNewAttributes(state, x, y);
    if (state.glowing == 1) {
        bodyList.starCount = bodyList.starCount + 1;
    }
    makeStar(body, state.glowing, state.newEmission, bodyList.starCount);
    state.lastPlaced = body;
    return body;
}

// The builder runs its own commands through the window, as a toolbar press would, and shows
// the button checked.
void selectOwnCommand(PlacementBuilder& builder, int commandId) {
    builder.effects.executeCommand(commandId);
    builder.effects.checkButton(commandId);
}

void returnToUnassisted(PlacementBuilder& builder) {
    selectOwnCommand(builder, cmdUnassisted);
}

// First click of a centre-body mode. With an empty BodyList there is no body to centre on:
// the click is ignored and the sequence stays at its start.
void pickAnchor(PlacementBuilder& builder, double x, double y, std::string_view prompt) {
    Body* anchor = nearestBody(x, y);
    if (anchor == nullptr) {
        return;
    }
    builder.state.anchor = anchor;
    builder.effects.showStatus(prompt);
    builder.state.step = 1;
}

// A body placed exactly on the anchor would make the orbit formulas divide by zero: such a
// click is refused and the sequence keeps waiting for another point.
bool canOrbitAnchor(const PlacementState& state, double x, double y) {
    return planeDistance(x, y, *state.anchor) > 0.0;
}

void clickCircle(PlacementBuilder& builder, double x, double y, bool repeat) {
    PlacementState& state = builder.state;
    if (state.step == 0) {
        pickAnchor(builder, x, y,
                   repeat ? "Circles mode - left click to place body in circular orbit"
                          : "Circle mode - left click to place body in circular orbit");
        return;
    }
    if (!canOrbitAnchor(state, x, y)) {
        return;
    }
    circularVelocity(*placeBody(state, x, y), *state.anchor);
    if (!repeat) {
        returnToUnassisted(builder);
    }
}

void clickBinary(PlacementBuilder& builder, double x, double y) {
    PlacementState& state = builder.state;
    if (state.step == 0) {
        placeBody(state, x, y);
        state.anchor = nearestBody(x, y);
        builder.effects.showStatus(
            "Binary mode - left click to place second member of binary pair");
        state.step = 1;
        return;
    }
    if (!canOrbitAnchor(state, x, y)) {
        return;
    }
    binaryVelocities(*placeBody(state, x, y), *state.anchor);
    returnToUnassisted(builder);
}

void clickRing(PlacementBuilder& builder, double x, double y) {
    PlacementState& state = builder.state;
    switch (state.step) {
        case 0:
            pickAnchor(builder, x, y, "Ring Mode - left click to define inner radius of ring");
            return;
        case 1:
            state.firstRadius = planeDistance(x, y, *state.anchor);
            builder.effects.showStatus("Ring Mode - left click to define outer radius of ring");
            state.step = 2;
            return;
        default:
            state.secondRadius = planeDistance(x, y, *state.anchor);
            placeRing(state, *state.anchor, std::min(state.firstRadius, state.secondRadius),
                      std::max(state.firstRadius, state.secondRadius));
            returnToUnassisted(builder);
            return;
    }
}

void clickEllipse(PlacementBuilder& builder, double x, double y) {
    PlacementState& state = builder.state;
    switch (state.step) {
        case 0:
            pickAnchor(builder, x, y,
                       "Ellipse Mode - left click to place body at closest approach");
            return;
        case 1:
            if (!canOrbitAnchor(state, x, y)) {
                return;
            }
            placeBody(state, x, y);
            builder.effects.showStatus("Ellipse Mode - left click to define the furthest distance");
            state.step = 2;
            return;
        default:
            ellipticVelocity(*state.lastPlaced, *state.anchor, x, y);
            returnToUnassisted(builder);
            return;
    }
}

}  // namespace

void executePlacementCommand(PlacementBuilder& builder, int commandId) {
    PlacementState& state = builder.state;
    if (const ModeCommand* mode = findCommand(modeCommands, commandId)) {
        state.mode = mode->id;
        state.step = 0;
        builder.effects.showStatus(mode->entryPrompt);
    } else if (const SizeCommand* size = findCommand(sizeCommands, commandId)) {
        state.newRadius = settings.maxRadius * size->radiusFactor;
        state.newMass = size->mass;
    } else if (const ColourCommand* colour = findCommand(colourCommands, commandId)) {
        selectColour(state, colour->colourIndex);
    } else if (commandId == cmdReflective) {
        state.glowing = 0;
    } else if (commandId == cmdGlowing) {
        state.glowing = 1;
        state.newEmission = colourTable[state.newColourIndex].emission;
    }
}

void click(PlacementBuilder& builder, double x, double y) {
    switch (builder.state.mode) {
        case cmdUnassisted:
            placeBody(builder.state, x, y);
            break;
        case cmdCircle:
            clickCircle(builder, x, y, false);
            break;
        case cmdCircles:
            clickCircle(builder, x, y, true);
            break;
        case cmdBinary:
            clickBinary(builder, x, y);
            break;
        case cmdRing:
            clickRing(builder, x, y);
            break;
        case cmdEllipse:
            clickEllipse(builder, x, y);
            break;
    }
    afterClick(builder);
}

void afterClick(PlacementBuilder& builder) {
    builder.effects.repaint();
    if (builder.state.glowing == 1) {
        selectOwnCommand(builder, cmdReflective);
    }
    // The view has light for eight stars: from the eighth on the builder offers no type.
    if (bodyList.starCount >= maxStarLights) {
        builder.effects.enableButton(cmdReflective, false);
        builder.effects.enableButton(cmdGlowing, false);
    }
    if (bodyList.bodyCount >= 1) {
        for (const int id : centreBodyModes) {
            builder.effects.enableButton(id, true);
        }
    }
}

}  // namespace orbyx
