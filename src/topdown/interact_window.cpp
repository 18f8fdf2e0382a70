#include "topdown/interact_window.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include <utility>

#include "builder/builder_commands.h"
#include "builder/placement_modes.h"
#include "controls/interact_commands.h"
#include "controls/interact_toolbar.h"
#include "topdown/interact_toolbar_images.h"
#include "topdown/topdown_drawing.h"
#include "ui/gl_drawing.h"
#include "ui/gui_thread.h"
#include "ui/view_readiness.h"

namespace orbyx {

namespace {

constexpr QSize interactClientSize(544, 370);

PixelPoint pixelPoint(QPoint position) {
    return {static_cast<double>(position.x()), static_cast<double>(position.y())};
}

WindowSizeKind sizeKind(Qt::WindowStates states) {
    if (states & Qt::WindowMinimized) {
        return WindowSizeKind::Minimized;
    }
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return WindowSizeKind::Maximized;
    }
    return WindowSizeKind::Restored;
}

}  // namespace

InteractWindow::InteractWindow(Run& run)
    : ViewWindow(QCoreApplication::translate("orbyx", "Orbyx3d - Interactive View"),
                 interactClientSize, PlacedView::Interact, run),
      state_(effects_, run, guiThreadPoster(), [this] { drawRequested(); }) {
    // Without its CoordinateThread the window's creation ends here, never ready.
    if (!state_.coordinates.created()) {
        return;
    }
    buildFrame(interactToolbar(), interactToolbarImages());
    showRunReadout(run.channel());
    // The builder starts in Unassisted; selecting it shows its prompt.
    executePlacementCommand(state_.builder, cmdUnassisted);
    viewReadiness.interactWindowReady = 1;
    show();
    raise();
    activateWindow();
    // Disabled at creation whatever the body count; a click or a Stop enables them.
    enableCentreBodyModes(effects_, false);
}

InteractWindow::~InteractWindow() {
    // Explicit so the thread ends while the whole window still exists; the CoordinateThread's
    // own destructor then finds it ended.
    state_.coordinates.end();
}

void InteractWindow::applyRenderSettingsMessage() {
    interactRenderSettingsChanged(state_);
    // Also while stopped: the bodies again, with the new slices and stacks.
    glView()->scheduleDraw();
}

void InteractWindow::setPlacementClickNotice(std::function<void()> notice) {
    placementClicked_ = std::move(notice);
}

void InteractWindow::bodiesChanged() {
    bodiesChangedUnderBuilder(state_.builder);
}

void InteractWindow::frameSelected() {
    interactFrameSelected(state_);
}

void InteractWindow::handleCommand(int id) {
    if (id == cmdSelect && selection() != nullptr) {
        selection()->toolActive = isButtonChecked(cmdSelect);
        interactSelectToolChanged(state_, selection()->toolActive);
        return;
    }
    // Choosing how to place turns the Select tool off: clicks place again.
    if (selecting() && findByCommand(placementModes, id) != nullptr) {
        selection()->toolActive = false;
        toolbarAction(cmdSelect)->setChecked(false);
    }
    executeInteractCommand(state_, id);
}

void InteractWindow::addPopupItems(QMenu& menu) {
    menu.addSeparator();
    menu.addAction(QCoreApplication::translate("orbyx", "T&oggle Thread"))
        ->setData(cmdToggleThread);
    menu.addAction(QCoreApplication::translate("orbyx", "Toggle &Priority"))
        ->setData(cmdTogglePriority);
    menu.addSeparator();
    menu.addAction(QCoreApplication::translate("orbyx", "Fit All"))->setData(cmdFitAll);
}

void InteractWindow::leftButtonPressed(QPoint position) {
    // A press on a bar belongs to the bar, even where the bar leaves it unused.
    if (!overScene(position)) {
        return;
    }
    if (selecting()) {
        if (interactSelectClick(state_, *selection(), pixelPoint(position))) {
            tellSelectionChanged();
        }
        return;
    }
    const bool placing = state_.run.channel().runStarted == 0;
    interactLeftClick(state_, position.x(), position.y(), width(), height());
    if (placing && placementClicked_) {
        placementClicked_();
    }
}

void InteractWindow::sceneWheelTurned(QPoint position, double notches) {
    interactWheelTurned(state_, pixelPoint(position), notches);
}

void InteractWindow::sceneDragged(Qt::MouseButton button, QPoint delta) {
    if (button == Qt::MiddleButton) {
        interactMiddleDragged(state_, {0.0, 0.0}, pixelPoint(delta));
    }
}

void InteractWindow::initializeScene() {
    prepareSphereDrawing();
    setupInteractState();
}

void InteractWindow::resizeScene(int width, int height, double devicePixelRatio) {
    // A client height of 0 keeps the previous viewport.
    if (height > 0) {
        applyViewport(width, height, devicePixelRatio);
    }
}

void InteractWindow::paintScene() {
    // The projection follows the zoom and pan at every draw; a client height of 0 keeps the
    // previous one.
    if (glView()->height() > 0) {
        const double aspect = static_cast<double>(glView()->width()) / glView()->height();
        applyInteractProjection(aspect, viewDeviceTransform(state_.topDownView, aspect));
    }
    const std::shared_ptr<TopDownFrame> frame = state_.coordinates.frame();
    const std::shared_ptr<TrailHistory> trail =
        frame && state_.view.trailsShown != 0 ? frame->trail.take() : nullptr;
    drawInteractScene(state_.run.channel(), frame.get(), state_.run.bodies(), trail.get(),
                      selection(), fastSpheres());
}

void InteractWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        interactWindowResized(state_, sizeKind(windowState()));
    }
    ViewWindow::changeEvent(event);
}

void InteractWindow::resizeEvent(QResizeEvent* event) {
    ViewWindow::resizeEvent(event);
    interactWindowResized(state_, sizeKind(windowState()));
}

void InteractWindow::drawRequested() {
    glView()->drawNow();
    ++drawRequestsHandled_;
}

void InteractWindow::Effects::showStatus(std::string_view text) {
    window_.setStatusText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void InteractWindow::Effects::checkButton(int commandId) {
    window_.setButtonChecked(commandId);
}

void InteractWindow::Effects::enableButton(int commandId, bool enabled) {
    window_.setButtonEnabled(commandId, enabled);
}

void InteractWindow::Effects::repaint() {
    if (window_.glView() != nullptr) {
        window_.glView()->scheduleDraw();
    }
}

void InteractWindow::Effects::executeCommand(int commandId) {
    window_.executeCommand(commandId);
}

bool InteractWindow::Effects::runButtonChecked() const {
    return window_.isButtonChecked(cmdRun);
}

ClientSize InteractWindow::Effects::clientSize() const {
    return {window_.width(), window_.height()};
}

}  // namespace orbyx
