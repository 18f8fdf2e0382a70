#pragma once

#include <functional>
#include <memory>

namespace orbyx {

class InteractWindow;
class RenderWindow;

// The view windows of the current run, the one place the ControlWindow creates, notifies
// and tears them down. They are created in a fixed order and torn down in the same order,
// RenderWindow first; each teardown ends the worker threads its view started.
class RunViews {
public:
    // showTimeStep is how the RenderWindow's time-step buttons show the new time step.
    explicit RunViews(std::function<void(double)> showTimeStep);
    ~RunViews();
    RunViews(const RunViews&) = delete;
    RunViews& operator=(const RunViews&) = delete;

    bool exist() const;
    // Every view of the run has finished its creation.
    bool ready() const;
    // Creates the views, each told about the others.
    void open();
    // Restores each view from a minimised state, then destroys it.
    void close();

    // The viewing page's notification, to the RenderWindow.
    void applyProjection();
    // The rendering page's notification, to every view, RenderWindow first.
    void applyRenderSettings();

    RenderWindow* renderWindow() const { return render_.get(); }
    InteractWindow* interactWindow() const { return interact_.get(); }

private:
    std::function<void(double)> showTimeStep_;
    std::unique_ptr<RenderWindow> render_;
    std::unique_ptr<InteractWindow> interact_;
};

}  // namespace orbyx
