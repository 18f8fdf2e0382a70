#include "view3d/render_window.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "frames/reference_frames.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "platform/message.h"
#include "ui/gl_drawing.h"
#include "ui/gui_thread.h"
#include "ui/view_readiness.h"
#include "view3d/render_toolbar_images.h"
#include "view3d/scene_drawing.h"
#include "view3d/scene_picture.h"

namespace orbyx {

namespace {

constexpr QSize renderClientSize(525, 370);

// The run and view entries; the frame buttons follow them.
constexpr std::array<ToolbarEntry, 10> runToolbarEntries = {{
    {ToolbarStyle::CheckGroup, cmdStop, 0, ORBYX_TRANSLATABLE("orbyx", "Stop"), true},
    {ToolbarStyle::CheckGroup, cmdRun, 1, ORBYX_TRANSLATABLE("orbyx", "Run"), false},
    {ToolbarStyle::Push, cmdStep, 11, stepTooltip, false},
    {ToolbarStyle::Separator, 0, 0, nullptr, false},
    {ToolbarStyle::Push, cmdDecreaseTimeStep, 8, ORBYX_TRANSLATABLE("orbyx", "Decrease timestep"),
     false},
    {ToolbarStyle::Push, cmdIncreaseTimeStep, 9, ORBYX_TRANSLATABLE("orbyx", "Increase timestep"),
     false},
    {ToolbarStyle::Separator, 0, 0, nullptr, false},
    {ToolbarStyle::Check, cmdShowCm, 2, ORBYX_TRANSLATABLE("orbyx", "Show CM"), false},
    {ToolbarStyle::Check, cmdShowTrails, 10, showTrailsTooltip, false},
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

// The camera translation after the wheel turned by `notches`: nearer for positive notches,
// but never so near that the centre of the plane comes closer than one notch beyond the near
// plane; a camera already nearer than that does not move nearer.
float wheelCameraTranslate(float translate, double notches, double nearPlane) {
    const double moved = translate + notches * cameraUnitsPerNotch;
    if (notches <= 0.0) {
        return static_cast<float>(moved);
    }
    const double nearest = -(nearPlane + cameraUnitsPerNotch);
    return static_cast<float>(std::max<double>(translate, std::min(moved, nearest)));
}

// The camera rotation after a drag of `pixels` downwards: the plane tilts with the mouse, so
// dragging down looks more from above. Kept within -180 to 180 degrees.
float dragCameraRotate(float rotate, int pixels) {
    return static_cast<float>(std::remainder(rotate + pixels * tiltDegreesPerPixel, 360.0));
}

}  // namespace

RenderWindow::RenderWindow(Run& run)
    : ViewWindow(QCoreApplication::translate("orbyx", "Orbyx3d - 3D View"), renderClientSize,
                 PlacedView::Render, run),
      run_(run),
      variant_(renderVariantFromSettings()),
      drawGate_(guiThreadPoster()),
      aspect_(static_cast<double>(renderClientSize.width()) / renderClientSize.height()) {
    // Without either worker thread the window's creation ends here, never ready.
    if (!run_.simulationThread().created() || !createRenderThread()) {
        return;
    }
    run_.addObserver(observer_);
    buildFrame(renderToolbar(), renderToolbarImages());
    showRunReadout(run_.channel());
    setStatusText(defaultReferenceFrame().statusText);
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
    if (frameBody < 0 || frameBody >= run_.bodies().bodyCount) {
        settings.frameBody = 0;
    }
    viewReadiness.renderWindowReady = 1;
    settings.showCM = 0;
}

bool RenderWindow::createRenderThread() {
    renderThread_ = std::make_unique<WorkerThread>("render", [this](WorkerThread& self) {
        runRenderThread(self, run_.channel(), variant_, displayFrame_, [this] {
            // Paced even while nothing is shown, so that the run goes on at the same rate
            // without drawing.
            if (drawPacer_.waitForNextDraw(settings.frameRateLimit) && shown_.load()) {
                drawGate_.call([this] { drawRequested(); });
            }
        });
    });
    if (!renderThread_->created()) {
        renderThread_.reset();
        return false;
    }
    renderThread_->setPriority(ThreadPriority::Normal);
    renderThread_->resume();
    run_.channel().consumerAlive = 1;
    return true;
}

RenderWindow::~RenderWindow() {
    run_.removeObserver(observer_);
    endRenderThread();
}

void RenderWindow::endRenderThread() {
    drawGate_.abandon();
    drawPacer_.cancel();
    if (!renderThread_) {
        return;
    }
    run_.channel().stopRequested = 1;
    renderThread_->setPriority(ThreadPriority::Normal);
    renderThread_->resume();
    run_.channel().handshake.positionsReady.set();
    renderThread_->join();
    renderThread_.reset();
    run_.channel().consumerAlive = 0;
}

void RenderWindow::setTimeStepDisplay(std::function<void(double)> show) {
    showTimeStep_ = std::move(show);
}

void RenderWindow::setFrameSelectedNotice(std::function<void()> notice) {
    frameSelected_ = std::move(notice);
}

void RenderWindow::setCameraLink(CameraLink link) {
    cameraLink_ = std::move(link);
}

void RenderWindow::handleCommand(int id) {
    switch (id) {
        case cmdStop:
            run_.stop();
            break;
        case cmdRun:
            // A Run the run refuses (no bodies) leaves the press showing Stop again.
            if (!run_.start()) {
                setButtonChecked(cmdStop);
            }
            break;
        case cmdStep:
            run_.step();
            break;
        case cmdShowCm:
            settings.showCM = settings.showCM == 0 ? 1 : 0;
            break;
        case cmdShowTrails:
            trailsShown_ = !trailsShown_;
            if (glView() != nullptr) {
                glView()->scheduleDraw();
            }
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

void RenderWindow::Observer::runStateChanged(RunState state) {
    if (state == RunState::Running) {
        window_.showRunning();
    } else {
        window_.showStopped();
    }
}

void RenderWindow::Observer::runEnding() {
    window_.endRenderThread();
}

void RenderWindow::showStopped() {
    if (renderThread_) {
        renderThread_->pause();
    }
    setButtonChecked(cmdStop);
    if (glView() != nullptr) {
        glView()->scheduleDraw();
    }
}

void RenderWindow::showRunning() {
    setUpLightsOnce();
    if (renderThread_) {
        renderThread_->resume();
    }
    setButtonChecked(cmdRun);
}

// The star lights are set up at the run's first accepted Run, from the stars placed by then.
void RenderWindow::setUpLightsOnce() {
    if (!lightsPending_) {
        return;
    }
    BodyList& bodies = run_.bodies();
    bodies.starCount = std::min(bodies.starCount.get(), maxStarLights);
    lightsToSetUp_ = true;
    lightsPending_ = false;
    if (sceneReady_) {
        glView()->makeCurrent();
        setupLights(bodies.starCount);
        glView()->doneCurrent();
        lightsToSetUp_ = false;
    }
}

void RenderWindow::selectFrame(const ReferenceFrame& frame) {
    if (!isButtonChecked(frame.code)) {
        setButtonChecked(frame.code);
    }
    setStatusText(frame.statusText);
    settings.frameCommand = frame.code;
    if (frameSelected_) {
        frameSelected_();
    }
}

void RenderWindow::scaleTimeStep(double factor) {
    settings.timeStep = settings.timeStep * factor;
    if (showTimeStep_) {
        showTimeStep_(settings.timeStep);
    }
}

void RenderWindow::sceneWheelTurned(QPoint, double notches) {
    settings.cameraTranslate =
        wheelCameraTranslate(settings.cameraTranslate, notches, settings.nearPlane);
    cameraMoved();
}

void RenderWindow::sceneDragged(Qt::MouseButton button, QPoint delta) {
    if (button != Qt::LeftButton || delta.y() == 0) {
        return;
    }
    settings.cameraRotate = dragCameraRotate(settings.cameraRotate, delta.y());
    cameraMoved();
}

// Each body's centre and the edge of its sphere in the plane go through the camera of the
// last scene, as gluProject does, to window pixels of the GL view.
void RenderWindow::leftButtonPressed(QPoint position) {
    if (!selecting() || !overScene(position) || !drawnCamera_.valid) {
        return;
    }
    const RunChannel& channel = run_.channel();
    const auto arrays = channel.simulationRunning() ? channel.arrays.take() : nullptr;
    const auto frame = displayFrame_.take();
    if (!arrays || !frame) {
        return;
    }
    const double ratio = glView()->devicePixelRatioF();
    const QPoint local = glView()->mapFrom(this, position);
    const double clickX = local.x() * ratio;
    const double clickY = (glView()->height() - local.y()) * ratio;
    std::vector<double> x, y, radius;
    const int n = std::min(liveBodyCount(*arrays), frame->n);
    for (int i = 0; i < n; ++i) {
        const double bodyX = loadRelaxed(frame->displayX[i]);
        const double bodyY = loadRelaxed(frame->displayY[i]);
        double centre[3] = {};
        double edge[3] = {};
        gluProject(bodyX, bodyY, 0.0, drawnCamera_.modelView, drawnCamera_.projection,
                   drawnCamera_.viewport, &centre[0], &centre[1], &centre[2]);
        gluProject(bodyX + arrays->bodyRadius[i], bodyY, 0.0, drawnCamera_.modelView,
                   drawnCamera_.projection, drawnCamera_.viewport, &edge[0], &edge[1], &edge[2]);
        x.push_back(centre[0]);
        y.push_back(centre[1]);
        radius.push_back(std::hypot(edge[0] - centre[0], edge[1] - centre[1]));
    }
    constexpr double reachPixels = 6.0;
    const int picked = pickNearest(x, y, radius, clickX, clickY, reachPixels * ratio);
    std::vector<BodyHandle> chosen;
    if (picked >= 0) {
        chosen.push_back(arrays->bodyHandle[picked]);
    }
    if (chosen != selection()->bodies) {
        selection()->bodies = std::move(chosen);
        glView()->scheduleDraw();
        tellSelectionChanged();
    }
}

void RenderWindow::leftButtonDoubleClicked(QPoint position) {
    if (!overScene(position) || !cameraLink_.restoreApplied) {
        return;
    }
    cameraLink_.restoreApplied();
    glView()->scheduleDraw();
}

void RenderWindow::cameraMoved() {
    glView()->scheduleDraw();
    if (cameraLink_.show) {
        cameraLink_.show();
    }
}

void RenderWindow::applyProjectionMessage() {
    if (!sceneReady_) {
        return;
    }
    glView()->makeCurrent();
    applyProjection(aspect_);
    glView()->doneCurrent();
    glView()->scheduleDraw();
}

void RenderWindow::applyRenderSettingsMessage() {
    if (!sceneReady_) {
        return;
    }
    glView()->makeCurrent();
    applyRenderSettings();
    glView()->doneCurrent();
    // Also while stopped: the last frame again, with the new settings.
    glView()->scheduleDraw();
}

void RenderWindow::initializeScene() {
    prepareSphereDrawing();
    setupRenderState();
    if (lightsToSetUp_) {
        setupLights(run_.bodies().starCount);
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

void RenderWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        noteShown();
    }
    ViewWindow::changeEvent(event);
}

void RenderWindow::showEvent(QShowEvent* event) {
    ViewWindow::showEvent(event);
    noteShown();
}

void RenderWindow::hideEvent(QHideEvent* event) {
    ViewWindow::hideEvent(event);
    noteShown();
}

void RenderWindow::noteShown() {
    shown_ = isVisible() && !isMinimized();
}

void RenderWindow::paintScene() {
    if (drawingOnRequest_) {
        drawScene();
    } else {
        drawShownScene();
    }
}

// What the view shows outside a draw request: black until the first Run, and after it the
// last frame while the run's arrays are complete.
void RenderWindow::drawShownScene() {
    if (run_.channel().runStarted != 0 && run_.channel().simulationRunning()) {
        drawScene();
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
}

QImage RenderWindow::renderPicture(QSize size) {
    if (!sceneReady_) {
        return {};
    }
    return drawScenePicture(*glView(), size, [this] { drawShownScene(); });
}

QSize RenderWindow::pictureSize() const {
    return glView()->size() * glView()->devicePixelRatioF();
}

void RenderWindow::drawScene() {
    // The run's arrays are complete only while the simulation runs; holding them and the
    // converted frame keeps both alive for the whole draw.
    const RunChannel& channel = run_.channel();
    const auto frame = displayFrame_.take();
    const auto arrays = channel.simulationRunning() && frame ? frame->arrays.lock() : nullptr;
    if (!arrays || !frame) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    if (settings.starsLight != 0) {
        drawSceneLit(*arrays, *frame, run_.bodies().starCount, fastSpheres());
    } else {
        drawScenePlain(*arrays, *frame, fastSpheres());
    }
    // The camera is still loaded; the depth test keeps the spheres over their trails.
    if (const auto trail = trailsShown_ ? frame->trail.take() : nullptr) {
        drawTrails(*trail, *arrays, settings.trailLength);
    }
    glGetDoublev(GL_MODELVIEW_MATRIX, drawnCamera_.modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, drawnCamera_.projection);
    glGetIntegerv(GL_VIEWPORT, drawnCamera_.viewport);
    drawnCamera_.valid = true;
    if (selection() != nullptr) {
        for (const int i : selectedArrayIndices(*selection(), *arrays)) {
            if (i < frame->n) {
                drawSelectionRing(loadRelaxed(frame->displayX[i]), loadRelaxed(frame->displayY[i]),
                                  0.0f, arrays->bodyRadius[i]);
            }
        }
    }
    ++scenesPainted_;
}

}  // namespace orbyx
