#pragma once

#include <functional>
#include <memory>

#include "sim/run.h"
#include "view3d/render_window.h"

namespace orbyx {

class InteractWindow;

// The current run and its view windows, the one place the ControlWindow creates, notifies
// and tears them down. The run comes first, then the RenderWindow and the InteractWindow,
// which both observe it. Closing ends the run (the views end their consumers of its frames
// first, then the SimulationThread) and then destroys the views, RenderWindow first.
class RunViews {
public:
    // showTimeStep is how the RenderWindow's time-step buttons show the new time step, camera
    // how its mouse camera reaches the Viewing page; placementClicked is told after every
    // click in the InteractWindow before the run's first Run (it may have placed bodies).
    RunViews(std::function<void(double)> showTimeStep, CameraLink camera,
             std::function<void()> placementClicked);
    ~RunViews();
    RunViews(const RunViews&) = delete;
    RunViews& operator=(const RunViews&) = delete;

    bool exist() const;
    // Every view of the run has finished its creation.
    bool ready() const;
    // Creates a run of the body list with the live settings, and its views, once the old
    // run has ended.
    void open();
    // Restores each view from a minimised state, ends the run, then destroys the views.
    void close();
    // Ends the run and opens a fresh one of the same placed bodies, in new views: the run
    // starts again from its frame 0 with the settings as they are now.
    void reopen();
    // True while open() or close() is under way. A message box shown meanwhile (a pixel
    // format failure while a view is created) runs an event loop, in which a queued command
    // may ask for another run; open() and close() called from there do nothing, so that no
    // run is built or ended while another is half built: such a command waits until this is
    // false.
    bool busy() const { return busy_; }

    // The viewing page's notification, to the RenderWindow.
    void applyProjection();
    // The rendering page's notification, to every view, RenderWindow first.
    void applyRenderSettings();

    Run* run() const { return run_.get(); }
    // The bodies selected in either view or the Bodies window; kept when the run opens again
    // from its placed bodies (Reset to Start), emptied when another system replaces it.
    BodySelection& selection() { return selection_; }
    const BodySelection& selection() const { return selection_; }
    // Told after a click in a view changed the selection.
    void setSelectionNotice(std::function<void()> notice) { selectionNotice_ = std::move(notice); }
    // The selection changed elsewhere: both views draw it.
    void showSelection();
    RenderWindow* renderWindow() const { return render_.get(); }
    InteractWindow* interactWindow() const { return interact_.get(); }

private:
    void closeViews();
    void openViews();

    std::function<void(double)> showTimeStep_;
    CameraLink camera_;
    bool busy_ = false;
    std::function<void()> placementClicked_;
    BodySelection selection_;
    std::function<void()> selectionNotice_;
    std::unique_ptr<Run> run_;
    std::unique_ptr<RenderWindow> render_;
    std::unique_ptr<InteractWindow> interact_;
};

}  // namespace orbyx
