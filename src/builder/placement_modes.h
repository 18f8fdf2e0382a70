#pragma once

#include <array>
#include <span>
#include <string_view>

#include "builder/builder_commands.h"

namespace orbyx {

struct PlacementBuilder;
struct PlacementMode;

// One left click of a mode's sequence at (x, y) of the simulation plane: the step that
// state.step says, before afterClick.
using ModeClickHandler = void (*)(PlacementBuilder& builder, const PlacementMode& mode, double x,
                                  double y);

// One placement mode and everything the builder and the toolbar know of it.
struct PlacementMode {
    BuilderButton button;
    std::string_view entryPrompt;  // shown when the mode is selected
    // Shown by the click that moves the sequence from step 0 to 1 and from 1 to 2; empty
    // where the sequence has no such step.
    std::array<std::string_view, 2> stepPrompts;
    // The first click picks a centre body, so the button is offered only once a body exists.
    bool needsCentreBody;
    // The step at which a body this sequence placed still waits for the click that gives it
    // (or its partner) its velocity; 0 for a sequence that never leaves a body waiting.
    int bodyWaitsAtStep;
    ModeClickHandler click;
};

// The modes in toolbar order.
extern const std::span<const PlacementMode> placementModes;

}  // namespace orbyx
