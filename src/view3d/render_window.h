#pragma once

#include <functional>
#include <memory>

#include "frames/render_thread.h"
#include "platform/sync_call.h"
#include "platform/worker_thread.h"
#include "sim/simulation_thread.h"
#include "ui/view_window.h"

namespace orbyx {

struct ReferenceFrame;

// Toolbar commands of the 3D view besides Stop and Run.
inline constexpr int cmdShowCm = 40004;
inline constexpr int cmdDecreaseTimeStep = 40038;
inline constexpr int cmdIncreaseTimeStep = 40039;

inline constexpr double decreaseTimeStepFactor = 0.6666666666666666;
inline constexpr double increaseTimeStepFactor = 1.5;

// The animated 3D view of a run. It owns the run's SimulationThread and RenderThread, their
// frame handshake and its GL view, and shows a toolbar with Stop, Run, the time-step
// buttons, Show CM and the five frames, and a status bar naming the frame. It is created
// for each run and destroyed when the run ends; the user cannot close it.
class RenderWindow final : public ViewWindow {
public:
    using SimulationProcedure = void (*)(WorkerThread& self, FrameHandshake& handshake);

    // Creates the window, its handshake and both worker threads (the RenderThread running,
    // the SimulationThread waiting for the first Run), and shows it. `simulation` is the
    // SimulationThread's procedure.
    explicit RenderWindow(SimulationProcedure simulation = runSimulation);
    // Ends the RenderThread, then the SimulationThread (which empties the body list), then
    // the GL view.
    ~RenderWindow() override;

    // The InteractWindow, which Run and Stop pressed here are forwarded to; null for none.
    void setPeer(ViewCommandTarget* interactWindow);
    // Shows the new time step after Decrease or Increase timestep.
    void setTimeStepDisplay(std::function<void(double)> show);

    // The viewing page's and the rendering page's notifications.
    void applyProjectionMessage();
    void applyRenderSettingsMessage();

    // Observers for the run's owner and tests.
    const WorkerThread* renderThread() const { return renderThread_.get(); }
    const WorkerThread* simulationThread() const { return simulationThread_.get(); }
    // Draw requests of the RenderThread handled so far.
    int drawRequestsHandled() const { return drawRequestsHandled_; }

protected:
    void handleCommand(int id, CommandSource source) override;
    void initializeScene() override;
    void resizeScene(int width, int height, double devicePixelRatio) override;
    void paintScene() override;

private:
    bool createWorkerThreads(SimulationProcedure simulation);
    void stop(CommandSource source);
    void run(CommandSource source);
    void selectFrame(const ReferenceFrame& frame);
    void scaleTimeStep(double factor);
    void drawRequested();
    void drawScene();
    void endWorkerThreads();

    RenderVariant variant_;
    FrameHandshake handshake_;
    SyncCallGate drawGate_;
    std::unique_ptr<WorkerThread> renderThread_;
    std::unique_ptr<WorkerThread> simulationThread_;
    ViewCommandTarget* peer_ = nullptr;
    std::function<void(double)> showTimeStep_;
    bool lightsPending_ = true;
    bool lightsToSetUp_ = false;
    bool drawingOnRequest_ = false;
    bool sceneReady_ = false;
    double aspect_;
    int drawRequestsHandled_ = 0;
};

}  // namespace orbyx
