/*
 * Carries out the InteractWindow's commands and keeps its buttons, status text and
 * CoordinateThread in step with the run. Run, Stop and Step only ask the Run object; the window
 * follows when its observer hears of the new state, so a run started from the other view shows
 * here too. Fit All and the Select tool work on the same list of shown bodies, taken from the body
 * list before the first Run and from the live coordinates after it. The thread is suspended and
 * resumed through one flag in the view state, which the commands, the observer and the resize
 * handler share.
 */
#include "controls/interact_commands.h"

#include <algorithm>
#include <vector>

#include "builder/builder_commands.h"
#include "builder/placement_builder.h"
#include "controls/interact_toolbar.h"
#include "controls/interact_window_state.h"
#include "frames/click_mapping.h"
#include "frames/reference_frames.h"
#include "model/body_arrays.h"
#include "model/body_list.h"

namespace orbyx {

namespace {

// Run, Stop, the size messages and Toggle Thread act only when the flag says the thread is
// in the other state, so one resume always lifts the suspension.
void suspendCoordinates(InteractWindowState& state) {
    // A Stop that follows a minimise finds the flag already set and makes no second suspend call,
    // which a single resume would not undo.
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

// Leaves the type buttons alone, since isBuilderButton excludes them. They depend on the star
// count as well, so showStopped enables them separately and only below maxStarLights.
void enableBuilderButtons(InteractEffects& effects, bool enabled) {
    for (const auto& entry : interactToolbar()) {
        if (isBuilderButton(entry.command)) {
            effects.enableButton(entry.command, enabled);
        }
    }
}

// The run was stopped, from either view. Once it has started no click places a body again,
// so the builder's buttons stay disabled.
void showStopped(InteractWindowState& state) {
    suspendCoordinates(state);
    state.effects.checkButton(cmdStop);
    if (state.run.channel().runStarted == 0) {
        enableBuilderButtons(state.effects, true);
        if (state.run.bodies().starCount < maxStarLights) {
            enableTypeButtons(state.effects, true);
        }
    }
    state.effects.showStatus(stoppedStatus(state.run.channel(), settings.frameCommand));
    state.effects.repaint();
}

// The run was started or continued, from either view.
void showRunning(InteractWindowState& state) {
    // Toggle Thread and the resize handler take this button as the sign that a run is on, so it
    // has to be checked even when the run was started elsewhere.
    state.effects.checkButton(cmdRun);
    enableBuilderButtons(state.effects, false);
    enableTypeButtons(state.effects, false);
    resumeCoordinates(state);
    state.effects.showStatus(statusRunning);
}

// A Run the run refuses (no bodies) leaves the press showing Stop again.
void run(InteractWindowState& state) {
    if (!state.run.start()) {
        state.effects.checkButton(cmdStop);
    }
}

void toggleThread(InteractWindowState& state) {
    // With Stop checked the toggle does nothing; otherwise it could resume the thread while the
    // run stands still.
    if (state.run.bodies().bodyCount == 0 || !state.effects.runButtonChecked()) {
        return;
    }
    if (state.view.coordinatesSuspended != 0) {
        resumeCoordinates(state);
    } else {
        suspendCoordinates(state);
    }
}

void togglePriority(InteractWindowState& state) {
    // The flag starts at 1, so the first toggle clears it and raises the thread to AboveNormal.
    // The two priorities alternate with no normal step between them.
    state.view.coordinatesLowPriority = state.view.coordinatesLowPriority != 0 ? 0 : 1;
    state.coordinates.setPriority(state.view.coordinatesLowPriority != 0
                                      ? ThreadPriority::BelowNormal
                                      : ThreadPriority::AboveNormal);
}

// The bodies as the picture shows them, and who each one is: the body list before the first
// Run; after it the live coordinates relative to the centre of mass, which are drawn deeper and
// look smaller.
struct ShownSystem {
    // Both vectors hold one entry per body in the same order: interactSelectClick finds an index
    // through the first and reads the handle at that index in the second.
    std::vector<ShownBody> bodies;
    std::vector<BodyHandle> handles;
};

ShownSystem shownSystem(const InteractWindowState& state) {
    ShownSystem shown;
    const RunChannel& channel = state.run.channel();
    if (channel.runStarted == 0) {
        const BodyList& bodies = state.run.bodies();
        const Body* body = bodies.head;
        for (int i = 0; i < bodies.bodyCount && body != nullptr; ++i, body = body->next) {
            // Only the radius is divided by displayScale; x and y are used as the list holds them.
            shown.bodies.push_back({{body->x, body->y}, body->radius / displayScale});
            shown.handles.push_back(body->handle);
        }
        return shown;
    }
    const auto arrays = channel.arrays.take();
    const auto frame = state.coordinates.frame();
    // While the run is still being built, or before the thread has a frame to give, the system is
    // empty: Fit All gets an empty list and a Select click has no body to pick.
    if (!arrays || !frame || !channel.simulationRunning()) {
        return shown;
    }
    constexpr double shownPerDisplayUnit = liveDepthScale / displayScale;
    // The arrays and the frame are fetched separately and may count different numbers of bodies.
    // The smaller count keeps both in bounds: with 10 live bodies and a frame of 8, the first 8
    // are shown.
    const int n = std::min(liveBodyCount(*arrays), frame->n);
    for (int i = 0; i < n; ++i) {
        shown.bodies.push_back({{loadRelaxed(frame->interactX[i]) * shownPerDisplayUnit,
                                 loadRelaxed(frame->interactY[i]) * shownPerDisplayUnit},
                                arrays->bodyRadius[i] * shownPerDisplayUnit});
        shown.handles.push_back(arrays->bodyHandle[i]);
    }
    return shown;
}

void fitAll(InteractWindowState& state) {
    state.topDownView = fitViewTo(shownSystem(state).bodies, state.effects.clientSize());
    state.effects.repaint();
}

}  // namespace

InteractWindowState::InteractWindowState(InteractEffects& windowEffects, Run& shownRun,
                                         SyncCallGate::Poster post, std::function<void()> draw)
    : effects(windowEffects),
      run(shownRun),
      builder(windowEffects),
      coordinates(shownRun.channel(), std::move(post), std::move(draw)) {
    // Registered last, when every member the observer reaches through its reference has been
    // built.
    run.addObserver(observer_);
}

InteractWindowState::~InteractWindowState() {
    // Unregistered before the members are destroyed, so that no state change reaches a window that
    // is half gone.
    run.removeObserver(observer_);
}

void InteractWindowState::Observer::runStateChanged(RunState state) {
    // Every state other than Running is shown as stopped.
    if (state == RunState::Running) {
        showRunning(state_);
    } else {
        showStopped(state_);
    }
}

void InteractWindowState::Observer::runEnding() {
    // The thread was built on the run's channel, so it is ended when the run announces its own
    // end.
    state_.coordinates.end();
}

bool executeInteractCommand(InteractWindowState& state, int commandId) {
    switch (commandId) {
        case cmdStop:
            state.run.stop();
            return true;
        case cmdRun:
            run(state);
            return true;
        case cmdStep:
            state.run.step();
            return true;
        case cmdToggleThread:
            toggleThread(state);
            return true;
        case cmdTogglePriority:
            togglePriority(state);
            return true;
        case cmdFitAll:
            fitAll(state);
            return true;
        case cmdShowTrails:
            state.view.trailsShown = state.view.trailsShown != 0 ? 0 : 1;
            state.effects.repaint();
            return true;
        default:
            break;
    }
    // Ids the switch does not know are offered to the builder before the command is reported as
    // not handled.
    if (isPlacementCommand(commandId)) {
        executePlacementCommand(state.builder, commandId);
        return true;
    }
    return false;
}

// A body counts as under the cursor within its drawn radius, or this many pixels of its centre
// when it is drawn smaller.
constexpr double pickReachPixels = 6.0;

bool interactSelectClick(InteractWindowState& state, BodySelection& selection, PixelPoint pixel) {
    const ClientSize size = state.effects.clientSize();
    const auto point = mapClickToView(state.topDownView, pixel, size);
    // Mapping a second point pickReachPixels to the right turns the reach into plane units at the
    // current zoom. If those 6 pixels span 0.3 units, beside->x - point->x passes 0.3 to
    // pickNearest.
    const auto beside =
        mapClickToView(state.topDownView, {pixel.x + pickReachPixels, pixel.y}, size);
    if (!point || !beside) {
        return false;
    }
    const ShownSystem shown = shownSystem(state);
    std::vector<double> x, y, radius;
    for (const ShownBody& body : shown.bodies) {
        x.push_back(body.centre.x);
        y.push_back(body.centre.y);
        radius.push_back(body.radius);
    }
    const int picked = pickNearest(x, y, radius, point->x, point->y, beside->x - point->x);
    std::vector<BodyHandle> chosen;
    if (picked >= 0) {
        chosen.push_back(shown.handles[static_cast<std::size_t>(picked)]);
    }
    // A miss leaves the chosen list empty, so clicking empty space clears a selection. When the
    // result equals the present selection, neither a repaint nor a change is reported.
    if (chosen == selection.bodies) {
        return false;
    }
    selection.bodies = std::move(chosen);
    state.effects.repaint();
    return true;
}

void interactSelectToolChanged(InteractWindowState& state, bool active) {
    if (active) {
        state.effects.showStatus(selectPrompt);
    } else if (state.effects.runButtonChecked()) {
        state.effects.showStatus(statusRunning);
    } else if (state.run.channel().runStarted != 0) {
        state.effects.showStatus(stoppedStatus(state.run.channel(), settings.frameCommand));
    } else {
        // The mode's own prompt again; its sequence starts afresh.
        executePlacementCommand(state.builder, state.builder.state.mode);
    }
}

void interactWindowResized(InteractWindowState& state, WindowSizeKind kind) {
    // While stopped, restoring the window must not wake the thread. During a run, a restore also
    // lifts a suspension made by Toggle Thread, because both use the same flag.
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

std::string stoppedStatus(const RunChannel& channel, int frameCommand) {
    const ReferenceFrame* frame = findReferenceFrame(frameCommand);
    // Before the first Run a click places bodies whatever the frame is, so the frame's click
    // meaning is left out, as it is for a command that names no frame.
    if (channel.runStarted == 0 || frame == nullptr) {
        return statusStopped;
    }
    return messageText({ORBYX_TRANSLATABLE("orbyx", "%1 - %2"),
                        {translated(statusStopped), translated(frame->clickMeaning)}});
}

void interactFrameSelected(InteractWindowState& state) {
    // During a run the status keeps its running text, and before the first Run it belongs to the
    // builder's prompts.
    if (state.run.channel().runStarted != 0 && !state.effects.runButtonChecked()) {
        state.effects.showStatus(stoppedStatus(state.run.channel(), settings.frameCommand));
    }
}

void interactRenderSettingsChanged(InteractWindowState& state) {
    if (state.effects.runButtonChecked()) {
        return;
    }
    executePlacementCommand(state.builder, cmdMedium);
    // The command was given by code and not by a press, so the button is checked here to match.
    state.effects.checkButton(cmdMedium);
}

}  // namespace orbyx
