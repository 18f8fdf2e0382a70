#pragma once

#include "builder/builder_effects.h"
#include "builder/placement_state.h"

namespace orbyx {

// The builder of one InteractWindow: its state and the window that provides its effects.
struct PlacementBuilder {
    explicit PlacementBuilder(BuilderEffects& windowEffects) : effects(windowEffects) {}

    PlacementState state;
    BuilderEffects& effects;
};

// True for the ids of the builder's records: modes, sizes, colours and types.
bool isPlacementCommand(int commandId);

// Runs a mode, size, colour or type command (see isPlacementCommand); other ids are ignored.
void executePlacementCommand(PlacementBuilder& builder, int commandId);

// Runs one of the builder's own commands through the window, as a toolbar press would, and
// shows its button checked.
void selectOwnCommand(PlacementBuilder& builder, int commandId);

// A left click at (x, y) of the simulation plane before a run has started: one step of the
// current mode's sequence, then afterClick.
void click(PlacementBuilder& builder, double x, double y);

// The rules after every left click in the window, also once a run has started: repaint,
// a Glowing choice lasts one click, no type buttons from the eighth star on, and the
// centre-body modes once a body exists.
void afterClick(PlacementBuilder& builder);

// True while a body placed by the sequence in progress still waits for its velocity (the
// first member of a binary, the near body of an ellipse): the placement is not finished.
bool placementUnfinished(const PlacementState& state);

// Abandons the sequence in progress for Unassisted, as a mode command does, after the bodies
// changed under it (Undo, Redo, an edit): the builder's buttons then follow the bodies.
void bodiesChangedUnderBuilder(PlacementBuilder& builder);

// Enables or disables the buttons of the modes whose first click picks a centre body.
void enableCentreBodyModes(BuilderEffects& effects, bool enabled);

// Enables or disables the Reflective and Glowing buttons.
void enableTypeButtons(BuilderEffects& effects, bool enabled);

}  // namespace orbyx
