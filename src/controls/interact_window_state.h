#pragma once

#include <functional>
#include <string>

#include "builder/builder_effects.h"
#include "builder/placement_builder.h"
#include "controls/body_selection.h"
#include "controls/view_commands.h"
#include "frames/click_mapping.h"
#include "frames/coordinate_thread.h"
#include "platform/sync_call.h"
#include "sim/run.h"

namespace orbyx {

// What the InteractWindow's own commands ask of the window, besides the builder's effects.
class InteractEffects : public BuilderEffects {
public:
    // True while the Run button (not Stop) is the checked one of its group.
    virtual bool runButtonChecked() const = 0;
    // The size of the client area the top-down picture fills.
    virtual ClientSize clientSize() const = 0;
};

// The InteractWindow's flags for its CoordinateThread and its drawing. (Whether the toolbar
// and the status bar are shown is kept by the view-window frame.)
struct ViewState {
    int coordinatesSuspended = 1;  // the CoordinateThread is created suspended
    int coordinatesLowPriority = 1;
    int trailsShown = 0;  // the trails toggle
};

// How a resize left the window.
enum class WindowSizeKind { Restored, Maximized, Minimized, Other };

// Everything the InteractWindow holds besides its widgets: the run it shows, the builder,
// the view flags, the zoom and pan of the picture and the CoordinateThread, whose draw
// requests run `draw` on the window's thread via `post`. It observes the run for as long as
// it exists.
struct InteractWindowState {
    InteractWindowState(InteractEffects& windowEffects, Run& shownRun, SyncCallGate::Poster post,
                        std::function<void()> draw);
    InteractWindowState(const InteractWindowState&) = delete;
    InteractWindowState& operator=(const InteractWindowState&) = delete;
    ~InteractWindowState();

    InteractEffects& effects;
    Run& run;
    PlacementBuilder builder;
    ViewState view;
    TopDownView topDownView;
    CoordinateThread coordinates;

private:
    // Shows the run's state changes in the window and ends the CoordinateThread with it.
    class Observer final : public RunObserver {
    public:
        explicit Observer(InteractWindowState& state) : state_(state) {}
        void runStateChanged(RunState state) override;
        void runEnding() override;

    private:
        InteractWindowState& state_;
    };
    Observer observer_{*this};
};

// A command of the toolbar, the popup menu or the window itself, other than the frame's
// Show Toolbar and Show Statusbar: Run and Stop go to the run, which tells both views.
// Returns false for an id not handled.
bool executeInteractCommand(InteractWindowState& state, int commandId);

// A left click at pixel (px, py) of a width by height client area, at the plane point the
// zoomed and panned view shows there: placement before the first Run, only the after-click
// rules while the run is being built, the frame reference once it runs. A click in an empty
// client area is ignored.
void interactLeftClick(InteractWindowState& state, double px, double py, int width, int height);

// How far one notch of the mouse wheel zooms the top-down view.
inline constexpr double viewZoomPerNotch = 1.25;

// The mouse wheel turned by angleDelta (eighths of a degree, 120 a notch, forward positive)
// with the cursor at `pixel`: zooms in or out by viewZoomPerNotch a notch about the cursor,
// and redraws.
void interactWheelTurned(InteractWindowState& state, PixelPoint pixel, double notches);

// A drag with the middle button moved the cursor from `from` to `to`: the picture moves
// with it, and redraws.
void interactMiddleDragged(InteractWindowState& state, PixelPoint from, PixelPoint to);

// During a run, minimising suspends the CoordinateThread and restoring or maximising
// resumes it.
void interactWindowResized(InteractWindowState& state, WindowSizeKind kind);

// With the Select tool on, a left click at `pixel` selects the body drawn there (the nearest
// centre within its radius, or a few pixels), or none on empty space. True when the selection
// changed.
bool interactSelectClick(InteractWindowState& state, BodySelection& selection, PixelPoint pixel);

// The Select tool was turned on or off: the status says what a click does now.
void interactSelectToolChanged(InteractWindowState& state, bool active);

// Another reference frame was selected: while a built run is stopped, the status says what a
// click does in it.
void interactFrameSelected(InteractWindowState& state);

// The status of a stopped run: "Simulation stopped", and once the run has started what a
// left click does in the current reference frame.
std::string stoppedStatus(const RunChannel& channel, int frameCommand);

// The rendering settings changed: while stopped, Medium is selected again so that the size
// of new bodies follows maxRadius.
void interactRenderSettingsChanged(InteractWindowState& state);

}  // namespace orbyx
