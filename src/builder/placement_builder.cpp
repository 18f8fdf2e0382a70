/*
 * Turns command ids and clicks into changes of a PlacementState by looking ids up in the record
 * tables of modes, sizes, colours and types. A mode command sets mode and step; each click then
 * goes to the handler of the mode that state.mode names, and afterClick brings the buttons in line
 * with bodyList. Commands the builder issues itself go through the window's effects, so the
 * toolbar shows them too.
 */
#include "builder/placement_builder.h"

#include "builder/body_attributes.h"
#include "builder/placement_modes.h"
#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/colour_table.h"
#include "model/settings.h"

namespace orbyx {

namespace {

// The three fields change together because a later Glowing command looks the emission up by
// newColourIndex. colourIndex must be a valid index of colourTable.
void selectColour(PlacementState& state, int colourIndex) {
    state.newColourIndex = colourIndex;
    state.newColour = colourTable[colourIndex].colour;
    state.newEmission = colourTable[colourIndex].emission;
}

}  // namespace

bool isPlacementCommand(int commandId) {
    return findByCommand(placementModes, commandId) != nullptr ||
           findByCommand(sizeClasses, commandId) != nullptr ||
           findByCommand(bodyColours, commandId) != nullptr ||
           findByCommand(bodyTypes, commandId) != nullptr;
}

void executePlacementCommand(PlacementBuilder& builder, int commandId) {
    PlacementState& state = builder.state;
    if (const PlacementMode* mode = findByCommand(placementModes, commandId)) {
        state.mode = commandId;
        // Selecting a mode, even the current one, restarts its sequence; bodies already placed
        // stay in the list.
        state.step = 0;
        builder.effects.showStatus(mode->entryPrompt);
    } else if (const SizeClass* size = findByCommand(sizeClasses, commandId)) {
        // Scaled from maxRadius as it is now: a factor of 0.6 and a maxRadius of 10 give a
        // newRadius of 6.
        state.newRadius = settings.maxRadius * size->radiusFactor;
        state.newMass = size->mass;
    } else if (const BodyColour* colour = findByCommand(bodyColours, commandId)) {
        selectColour(state, colour->colourIndex);
    } else if (const BodyType* type = findByCommand(bodyTypes, commandId)) {
        // Reflective leaves the colour references as they are; Glowing takes the emission
        // of the current colour again.
        state.glowing = type->glowing;
        if (state.glowing == 1) {
            state.newEmission = colourTable[state.newColourIndex].emission;
        }
    }
}

void selectOwnCommand(PlacementBuilder& builder, int commandId) {
    builder.effects.executeCommand(commandId);
    builder.effects.checkButton(commandId);
}

void click(PlacementBuilder& builder, double x, double y) {
    if (const PlacementMode* mode = findByCommand(placementModes, builder.state.mode)) {
        mode->click(builder, *mode, x, y);
    }
    afterClick(builder);
}

void afterClick(PlacementBuilder& builder) {
    builder.effects.repaint();
    // This has to follow the mode's handler, which reads glowing when it places a body. A click
    // that only picks a centre body uses the Glowing choice up as well.
    if (builder.state.glowing == 1) {
        selectOwnCommand(builder, cmdReflective);
    }
    // The view has light for eight stars: from the eighth on the builder offers no type.
    if (bodyList.starCount >= maxStarLights) {
        // The buttons are only disabled here; bodiesChangedUnderBuilder enables them again when
        // the star count has dropped.
        enableTypeButtons(builder.effects, false);
    }
    if (bodyList.bodyCount >= 1) {
        enableCentreBodyModes(builder.effects, true);
    }
}

bool placementUnfinished(const PlacementState& state) {
    const PlacementMode* mode = findByCommand(placementModes, state.mode);
    // Without the test for 0, a mode that never leaves a body waiting would count as unfinished at
    // step 0. Binary waits at step 1, Ellipse at step 2.
    return mode != nullptr && mode->bodyWaitsAtStep != 0 && state.step == mode->bodyWaitsAtStep;
}

void bodiesChangedUnderBuilder(PlacementBuilder& builder) {
    if (builder.state.step != 0) {
        selectOwnCommand(builder, cmdUnassisted);
    }
    enableCentreBodyModes(builder.effects, bodyList.bodyCount >= 1);
    enableTypeButtons(builder.effects, bodyList.starCount < maxStarLights);
    builder.effects.repaint();
}

void enableCentreBodyModes(BuilderEffects& effects, bool enabled) {
    for (const PlacementMode& mode : placementModes) {
        if (mode.needsCentreBody) {
            effects.enableButton(mode.button.command, enabled);
        }
    }
}

void enableTypeButtons(BuilderEffects& effects, bool enabled) {
    for (const BodyType& type : bodyTypes) {
        effects.enableButton(type.button.command, enabled);
    }
}

}  // namespace orbyx
