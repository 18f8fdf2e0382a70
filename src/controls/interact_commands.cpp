#include "controls/interact_commands.h"
#include "builder/builder_commands.h"
#include "builder/placement_builder.h"
#include "controls/interact_toolbar.h"
#include "controls/interact_window_state.h"
#include "model/body_arrays.h"
#include "model/body_list.h"

namespace orbyx {

namespace {

// Run, Stop, the size messages and Toggle Thread act only when the flag says the thread is
// in the other state, so one resume always lifts the suspension.
void suspendCoordinates(InteractWindowState& state) {
    if (state.view.coordinatesSuspended == 0) {
        state.view.coordinatesSuspended = 1;
        state.coordinates.suspend();
    }
}

void resumeCoordinates(InteractWindowState& state) {
    if (state.view.coordinatesSuspended != 0) {
        state.view.coordinatesSuspended = 0;
        state.coordinates.resume();
    }
}

void enableBuilderButtons(InteractEffects& effects, bool enabled) {
    for (const auto& entry : interactToolbar()) {
        if (isBuilderButton(entry.command)) {
            effects.enableButton(entry.command, enabled);
        }
    }
}

// A press here goes once to the RenderWindow; a command from there only shows its button.
void mirrorRunState(InteractWindowState& state, int commandId, CommandSource source) {
    if (source == CommandSource::Toolbar) {
        state.effects.sendToRenderWindow(commandId);
    } else {
        state.effects.checkButton(commandId);
    }
}

void stop(InteractWindowState& state, CommandSource source) {
    suspendCoordinates(state);
    mirrorRunState(state, cmdStop, source);
    enableBuilderButtons(state.effects, true);
    if (bodyList.starCount < maxStarLights) {
        enableTypeButtons(state.effects, true);
    }
    state.effects.showStatus(statusStopped);
    state.effects.repaint();
}

void run(InteractWindowState& state, CommandSource source) {
    if (bodyList.bodyCount == 0) {
        if (source == CommandSource::Toolbar) {
            state.effects.checkButton(cmdStop);
        }
        return;
    }
    mirrorRunState(state, cmdRun, source);
    enableBuilderButtons(state.effects, false);
    enableTypeButtons(state.effects, false);
    resumeCoordinates(state);
    state.effects.showStatus(statusRunning);
}

void toggleThread(InteractWindowState& state) {
    if (bodyList.bodyCount == 0 || !state.effects.runButtonChecked()) {
        return;
    }
    if (state.view.coordinatesSuspended != 0) {
        resumeCoordinates(state);
    } else {
        suspendCoordinates(state);
    }
}

void togglePriority(InteractWindowState& state) {
    state.view.coordinatesLowPriority = state.view.coordinatesLowPriority != 0 ? 0 : 1;
    state.coordinates.setPriority(state.view.coordinatesLowPriority != 0
                                      ? ThreadPriority::BelowNormal
                                      : ThreadPriority::AboveNormal);
}

}  // namespace

bool executeInteractCommand(InteractWindowState& state, int commandId, CommandSource source) {
    switch (commandId) {
        case cmdStop:
            stop(state, source);
            return true;
        case cmdRun:
            run(state, source);
            return true;
        case cmdToggleThread:
            toggleThread(state);
            return true;
        case cmdTogglePriority:
            togglePriority(state);
            return true;
        default:
            break;
    }
    if (isPlacementCommand(commandId)) {
        executePlacementCommand(state.builder, commandId);
        return true;
    }
    return false;
}

void interactWindowResized(InteractWindowState& state, WindowSizeKind kind) {
    if (!state.effects.runButtonChecked()) {
        return;
    }
    switch (kind) {
        case WindowSizeKind::Restored:
        case WindowSizeKind::Maximized:
            resumeCoordinates(state);
            break;
        case WindowSizeKind::Minimized:
            suspendCoordinates(state);
            break;
        case WindowSizeKind::Other:
            break;
    }
}

void interactRenderSettingsChanged(InteractWindowState& state) {
    if (state.effects.runButtonChecked()) {
        return;
    }
    executePlacementCommand(state.builder, cmdMedium);
    state.effects.checkButton(cmdMedium);
}

}  // namespace orbyx
