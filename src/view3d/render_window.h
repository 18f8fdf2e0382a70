#pragma once

#include <QEvent>

#include <atomic>
#include <functional>
#include <memory>

#include "frames/frame_records.h"
#include "frames/render_thread.h"
#include "platform/frame_pacer.h"
#include "platform/shared_slot.h"
#include "platform/sync_call.h"
#include "platform/worker_thread.h"
#include "sim/run.h"
#include "ui/view_window.h"

namespace orbyx {

struct ReferenceFrame;

// Toolbar commands of the 3D view besides Stop and Run.
inline constexpr int cmdShowCm = 40004;
inline constexpr int cmdDecreaseTimeStep = 40038;
inline constexpr int cmdIncreaseTimeStep = 40039;

inline constexpr double decreaseTimeStepFactor = 0.6666666666666666;
inline constexpr double increaseTimeStepFactor = 1.5;

// The mouse camera: a wheel notch moves the camera this many units along its axis, a pixel
// of a left drag tilts the plane by this many degrees.
inline constexpr double cameraUnitsPerNotch = 1.0;
inline constexpr double tiltDegreesPerPixel = 0.5;

// How the mouse camera reaches the Viewing page.
struct CameraLink {
    // Shows the camera of settings in the page's edits, as if typed.
    std::function<void()> show;
    // Stores the camera of the page's last Apply back into settings and shows it.
    std::function<void()> restoreApplied;
};

// The animated 3D view of a run. It owns the run's RenderThread, which consumes the run's
// frames, and its GL view, and shows a toolbar with Stop, Run, the time-step buttons, Show
// CM, Show trails and the five frames, and a status bar naming the frame. The wheel moves the
// camera nearer or farther, a left drag tilts it, and a double click puts back the camera of the
// Viewing page's last Apply; each redraws at once. Run and Stop go to the run,
// whose state it shows; the run ends the RenderThread first when it ends. The RenderThread's
// draw requests are paced by frameRateLimit, and while the window is minimised or hidden it
// takes the frames at that rate without asking for draws. It is created for each run and
// destroyed after the run has ended; the user cannot close it.
class RenderWindow final : public ViewWindow {
public:
    // Creates the window and its RenderThread (running, waiting for the run's first frame),
    // observes `run` and shows itself. When the system refuses the run's SimulationThread or
    // the RenderThread, creation ends early: no view, no bars, not shown, never ready.
    explicit RenderWindow(Run& run);
    // Ends the RenderThread if the run has not, then the GL view.
    ~RenderWindow() override;

    // Shows the new time step after Decrease or Increase timestep.
    void setTimeStepDisplay(std::function<void(double)> show);
    // Told after a reference frame was selected.
    void setFrameSelectedNotice(std::function<void()> notice);
    // Where the mouse camera shows its changes and finds the camera to go back to.
    void setCameraLink(CameraLink link);

    // The 3D view drawn off screen at `size` device pixels, as the view shows it now (black
    // before the first Run); empty when it cannot be drawn at that size.
    QImage renderPicture(QSize size);
    // The view's own size in device pixels.
    QSize pictureSize() const;

    // The viewing page's and the rendering page's notifications; each draws the last frame
    // again at once, also while the run is stopped.
    void applyProjectionMessage();
    void applyRenderSettingsMessage();

    // Observers for the run's owner and tests.
    const WorkerThread* renderThread() const { return renderThread_.get(); }
    // Draw requests of the RenderThread handled so far.
    int drawRequestsHandled() const { return drawRequestsHandled_; }
    // Scenes painted so far (a request may be answered before its paint, and several
    // requests may share one paint).
    int scenesPainted() const { return scenesPainted_; }

protected:
    void handleCommand(int id) override;
    void initializeScene() override;
    void resizeScene(int width, int height, double devicePixelRatio) override;
    void paintScene() override;
    void leftButtonDoubleClicked(QPoint position) override;
    // With the Select tool on, selects the body drawn under the cursor.
    void leftButtonPressed(QPoint position) override;
    void sceneWheelTurned(QPoint position, double notches) override;
    void sceneDragged(Qt::MouseButton button, QPoint delta) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Shows the run's state changes in the window and ends the RenderThread with the run.
    class Observer final : public RunObserver {
    public:
        explicit Observer(RenderWindow& window) : window_(window) {}
        void runStateChanged(RunState state) override;
        void runEnding() override;

    private:
        RenderWindow& window_;
    };

    bool createRenderThread();
    void showRunning();
    void showStopped();
    void setUpLightsOnce();
    void selectFrame(const ReferenceFrame& frame);
    void scaleTimeStep(double factor);
    // Redraws the last frame with the camera of settings and shows the camera on the page.
    void cameraMoved();
    void drawRequested();
    void drawShownScene();
    void drawScene();
    void endRenderThread();
    // Notes whether the window shows its scene: visible and not minimised.
    void noteShown();

    Run& run_;
    Observer observer_{*this};
    RenderVariant variant_;
    SyncCallGate drawGate_;
    FramePacer drawPacer_;
    std::atomic<bool> shown_{false};
    SharedSlot<DisplayFrame> displayFrame_;
    std::unique_ptr<WorkerThread> renderThread_;
    std::function<void(double)> showTimeStep_;
    std::function<void()> frameSelected_;
    CameraLink cameraLink_;
    bool lightsPending_ = true;
    bool lightsToSetUp_ = false;
    bool drawingOnRequest_ = false;
    bool sceneReady_ = false;
    // The camera of the last scene drawn and its frame, for finding the body under a click.
    struct DrawnCamera {
        double modelView[16] = {};
        double projection[16] = {};
        int viewport[4] = {};
        bool valid = false;
    };
    DrawnCamera drawnCamera_;
    bool trailsShown_ = false;
    double aspect_;
    int drawRequestsHandled_ = 0;
    int scenesPainted_ = 0;
};

}  // namespace orbyx
