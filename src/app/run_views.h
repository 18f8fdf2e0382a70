#pragma once

#include <functional>
#include <memory>

#include "sim/run.h"

namespace orbyx {

class InteractWindow;
class RenderWindow;

// The current run and its view windows, the one place the ControlWindow creates, notifies
// and tears them down. The run comes first, then the RenderWindow and the InteractWindow,
// which both observe it. Closing ends the run (the views end their consumers of its frames
// first, then the SimulationThread) and then destroys the views, RenderWindow first.
class RunViews {
public:
    // showTimeStep is how the RenderWindow's time-step buttons show the new time step;
    // bodiesPlaced is told after a click in the InteractWindow placed bodies.
    RunViews(std::function<void(double)> showTimeStep, std::function<void()> bodiesPlaced);
    ~RunViews();
    RunViews(const RunViews&) = delete;
    RunViews& operator=(const RunViews&) = delete;

    bool exist() const;
    // Every view of the run has finished its creation.
    bool ready() const;
    // Creates a run of the body list with the live settings, and its views.
    void open();
    // Restores each view from a minimised state, ends the run, then destroys the views.
    void close();

    // The viewing page's notification, to the RenderWindow.
    void applyProjection();
    // The rendering page's notification, to every view, RenderWindow first.
    void applyRenderSettings();

    Run* run() const { return run_.get(); }
    RenderWindow* renderWindow() const { return render_.get(); }
    InteractWindow* interactWindow() const { return interact_.get(); }

private:
    std::function<void(double)> showTimeStep_;
    std::function<void()> bodiesPlaced_;
    std::unique_ptr<Run> run_;
    std::unique_ptr<RenderWindow> render_;
    std::unique_ptr<InteractWindow> interact_;
};

}  // namespace orbyx
