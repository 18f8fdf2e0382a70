#include "view3d/render_window.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "frames/reference_frames.h"
#include "model/body_list.h"
#include "model/run_flags.h"
#include "model/settings.h"
#include "ui/gl_drawing.h"
#include "ui/gui_thread.h"
#include "view3d/render_toolbar_images.h"
#include "view3d/scene_drawing.h"

namespace orbyx {

namespace {

constexpr QSize renderClientSize(525, 370);

// The run and view entries; the frame buttons follow them.
constexpr std::array<ToolbarEntry, 8> runToolbarEntries = {{
    {ToolbarStyle::CheckGroup, cmdStop, 0, "Stop", true},
    {ToolbarStyle::CheckGroup, cmdRun, 1, "Run", false},
    {ToolbarStyle::Separator, 0, 0, nullptr, false},
    {ToolbarStyle::Push, cmdDecreaseTimeStep, 8, "Decrease timestep", false},
    {ToolbarStyle::Push, cmdIncreaseTimeStep, 9, "Increase timestep", false},
    {ToolbarStyle::Separator, 0, 0, nullptr, false},
    {ToolbarStyle::Check, cmdShowCm, 2, "Show CM", false},
    {ToolbarStyle::Separator, 0, 0, nullptr, false},
}};

// The whole toolbar: the run and view entries, then one check-group button per reference
// frame, the default frame checked.
std::vector<ToolbarEntry> renderToolbar() {
    std::vector<ToolbarEntry> entries(runToolbarEntries.begin(), runToolbarEntries.end());
    for (const ReferenceFrame& frame : referenceFrames()) {
        entries.push_back({ToolbarStyle::CheckGroup, frame.code, frame.toolbarImage, frame.tooltip,
                           &frame == &defaultReferenceFrame()});
    }
    return entries;
}

}  // namespace

RenderWindow::RenderWindow(SimulationProcedure simulation)
    : ViewWindow("Orbyx3d - 3D View", renderClientSize, PlacedView::Render),
      variant_(renderVariantFromSettings()),
      drawGate_(guiThreadPoster()),
      aspect_(static_cast<double>(renderClientSize.width()) / renderClientSize.height()) {
    if (!createWorkerThreads(simulation)) {
        return;
    }
    buildFrame(renderToolbar(), renderToolbarImages());
    setStatusText(defaultReferenceFrame().statusText);
    runFlags.runStarted = 0;
    lightsPending_ = true;
    show();
    raise();
    activateWindow();
    // The stored code selects its frame; a code that names no frame selects nothing (and
    // never runs another command).
    if (const ReferenceFrame* frame = findReferenceFrame(settings.frameCommand)) {
        selectFrame(*frame);
    }
    const int frameBody = settings.frameBody;
    if (frameBody < 0 || frameBody >= bodyList.bodyCount) {
        settings.frameBody = 0;
    }
    runFlags.renderWindowReady = 1;
    settings.showCM = 0;
}

bool RenderWindow::createWorkerThreads(SimulationProcedure simulation) {
    renderThread_ = std::make_unique<WorkerThread>("render", [this](WorkerThread& self) {
        runRenderThread(self, handshake_, variant_,
                        [this] { drawGate_.call([this] { drawRequested(); }); });
    });
    renderThread_->setPriority(ThreadPriority::Normal);
    try {
        renderThread_->resume();
    } catch (const std::system_error&) {
        renderThread_.reset();
        return false;
    }
    setRenderThreadAlive(true);
    simulationThread_ = std::make_unique<WorkerThread>(
        "simulation", [this, simulation](WorkerThread& self) { simulation(self, handshake_); });
    simulationThread_->setPriority(ThreadPriority::BelowNormal);
    return true;
}

RenderWindow::~RenderWindow() {
    endWorkerThreads();
}

void RenderWindow::endWorkerThreads() {
    runFlags.stopRequested = 1;
    drawGate_.abandon();
    if (renderThread_) {
        renderThread_->setPriority(ThreadPriority::Normal);
        renderThread_->resume();
        handshake_.positionsReady.set();
        renderThread_->join();
        renderThread_.reset();
        setRenderThreadAlive(false);
    }
    if (simulationThread_) {
        simulationThread_->setPriority(ThreadPriority::Normal);
        simulationThread_->resume();
        handshake_.positionsTaken.set();
        simulationThread_->join();
        simulationThread_.reset();
    }
}

void RenderWindow::setPeer(ViewCommandTarget* interactWindow) {
    peer_ = interactWindow;
}

void RenderWindow::setTimeStepDisplay(std::function<void(double)> show) {
    showTimeStep_ = std::move(show);
}

void RenderWindow::handleCommand(int id, CommandSource source) {
    switch (id) {
        case cmdStop:
            stop(source);
            break;
        case cmdRun:
            run(source);
            break;
        case cmdShowCm:
            settings.showCM = settings.showCM == 0 ? 1 : 0;
            break;
        case cmdDecreaseTimeStep:
            scaleTimeStep(decreaseTimeStepFactor);
            break;
        case cmdIncreaseTimeStep:
            scaleTimeStep(increaseTimeStepFactor);
            break;
        default:
            if (const ReferenceFrame* frame = findReferenceFrame(id)) {
                selectFrame(*frame);
            }
            break;
    }
}

void RenderWindow::stop(CommandSource source) {
    if (simulationThread_) {
        simulationThread_->pause();
        renderThread_->pause();
    }
    if (source == CommandSource::Toolbar) {
        if (peer_ != nullptr) {
            peer_->executeCommand(cmdStop, CommandSource::Forwarded);
        }
    } else {
        setButtonChecked(cmdStop);
    }
    if (glView() != nullptr) {
        glView()->update();
    }
}

void RenderWindow::run(CommandSource source) {
    if (bodyList.bodyCount == 0) {
        if (isButtonChecked(cmdRun)) {
            setButtonChecked(cmdStop);
        }
        return;
    }
    if (lightsPending_) {
        bodyList.starCount = std::min(bodyList.starCount.get(), maxStarLights);
        lightsToSetUp_ = true;
        lightsPending_ = false;
        if (sceneReady_) {
            glView()->makeCurrent();
            setupLights(bodyList.starCount);
            glView()->doneCurrent();
            lightsToSetUp_ = false;
        }
    }
    if (simulationThread_) {
        simulationThread_->resume();
        renderThread_->resume();
    }
    runFlags.runStarted = 1;
    if (source == CommandSource::Toolbar) {
        if (peer_ != nullptr) {
            peer_->executeCommand(cmdRun, CommandSource::Forwarded);
        }
    } else {
        setButtonChecked(cmdRun);
    }
}

void RenderWindow::selectFrame(const ReferenceFrame& frame) {
    if (!isButtonChecked(frame.code)) {
        setButtonChecked(frame.code);
    }
    setStatusText(frame.statusText);
    settings.frameCommand = frame.code;
}

void RenderWindow::scaleTimeStep(double factor) {
    settings.timeStep = settings.timeStep * factor;
    if (showTimeStep_) {
        showTimeStep_(settings.timeStep);
    }
}

void RenderWindow::applyProjectionMessage() {
    if (!sceneReady_) {
        return;
    }
    glView()->makeCurrent();
    applyProjection(aspect_);
    glView()->doneCurrent();
    glView()->update();
}

void RenderWindow::applyRenderSettingsMessage() {
    if (!sceneReady_) {
        return;
    }
    glView()->makeCurrent();
    applyRenderSettings();
    glView()->doneCurrent();
}

void RenderWindow::initializeScene() {
    setupRenderState();
    if (lightsToSetUp_) {
        setupLights(bodyList.starCount);
        lightsToSetUp_ = false;
    }
    sceneReady_ = true;
}

void RenderWindow::resizeScene(int width, int height, double devicePixelRatio) {
    // A client height of 0 (a minimised window) keeps the previous projection.
    if (height <= 0) {
        return;
    }
    aspect_ = static_cast<double>(width) / height;
    applyProjection(aspect_);
    applyViewport(width, height, devicePixelRatio);
}

void RenderWindow::drawRequested() {
    drawingOnRequest_ = true;
    glView()->drawNow();
    drawingOnRequest_ = false;
    ++drawRequestsHandled_;
}

void RenderWindow::paintScene() {
    if (drawingOnRequest_ || (runFlags.runStarted != 0 && simulationRunning())) {
        drawScene();
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

void RenderWindow::drawScene() {
    // The run's arrays are complete only while the simulation runs; holding them keeps them
    // alive for the whole draw.
    const auto arrays = simulationRunning() ? currentBodyArrays() : nullptr;
    if (!arrays) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    if (settings.starsLight != 0) {
        drawSceneLit(*arrays);
    } else {
        drawScenePlain(*arrays);
    }
}

}  // namespace orbyx
