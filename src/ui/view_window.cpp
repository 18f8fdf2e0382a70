/*
 * Provides the window frame that concrete views build on. Toolbar buttons, shortcut keys and popup
 * items all end in executeCommand, which toggles the two bars itself and passes other commands to
 * the derived class's handleCommand. Mouse and wheel events are sorted into hooks such as
 * leftButtonPressed and sceneDragged. A timer turns the run's statistics into the readout text.
 * Until buildFrame has run, the child pointers are null, and the methods that use them check for
 * that.
 */
#include "ui/view_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QWheelEvent>

#include <chrono>

#include "controls/sphere_drawings.h"
#include "desktop/window_placement.h"
#include "model/settings.h"
#include "sim/integration_scheme.h"
#include "ui/elided_label.h"
#include "ui/gl_pixel_format.h"
#include "ui/screen_placement.h"
#include "ui/toolbar_images.h"
#include "ui/translations.h"

namespace orbyx {

namespace {

// The application's colours, every role set explicitly so that a child does not inherit
// the window's black background.
QPalette desktopPalette() {
    QPalette palette = QApplication::palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourGroup = static_cast<QPalette::ColorGroup>(group);
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            // Setting a brush to its own value is not idle: it marks the role as explicitly set,
            // and Qt lets a child inherit from its parent the roles that are not so marked.
            palette.setBrush(colourGroup, colourRole, palette.brush(colourGroup, colourRole));
        }
    }
    return palette;
}

}  // namespace

// CustomizeWindowHint makes the listed hints the complete set, so without WindowCloseButtonHint no
// close button is asked for.
ViewWindow::ViewWindow(const QString& title, QSize clientSize, PlacedView placement, const Run& run)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint),
      placement_(placement),
      shownRun_(run) {
    setWindowTitle(title);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::black);
    setPalette(background);
    setAutoFillBackground(true);
    resize(clientSize);
    // Runs after resize() so that a recorded placement replaces the default size; without a record
    // the default stays.
    restorePlacement(clientSize);
}

ViewWindow::~ViewWindow() {
    // The same structure is handed to setupPixelFormat and answerQueryNewPalette. It starts
    // zeroed, and this call is made even if buildFrame never ran.
    restoreSystemColours(savedSystemColours_);
}

void ViewWindow::restorePlacement(QSize defaultSize) {
    const std::optional<ClientRect> recorded = viewRestoreRect(placement_);
    if (!recorded) {
        return;
    }
    // The record holds the client area; the window manager adds its own frame around it. A
    // size recorded as zero keeps the default size. A window that would open off every screen
    // or too large for its GL view is brought onto the screen.
    ClientRect rect = *recorded;
    // One unusable dimension replaces both: a record of 0 by 300 with a default of 640 by 480
    // opens at 640 by 480. The recorded position is kept.
    if (rect.width <= 0 || rect.height <= 0) {
        rect.width = defaultSize.width();
        rect.height = defaultSize.height();
    }
    setGeometry(restoredGeometry(rect));
}

void ViewWindow::buildFrame(std::span<const ToolbarEntry> entries,
                            const std::vector<QIcon>& images) {
    setupPixelFormat(paletteContext_, savedSystemColours_);
    // From here on layOutChildren passes its null check, so both bars must exist before the next
    // layout.
    glView_ = new GlView(*this, this);
    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    // The status text is a field of its own, cut to fit beside the readout at the right.
    statusLabel_ = new ElidedLabel(statusBar_);
    statusLabel_->setObjectName(QStringLiteral("status"));
    // Stretch 1 gives the text all the width that the permanent readout widget does not take.
    statusBar_->addWidget(statusLabel_, 1);
    createToolbar(entries, images);
    addRunStopKey();
    // The bars use the desktop's colours, not the window's black background. They lie over
    // the GL view's native window, so they are native windows too, stacked above it.
    for (QWidget* bar : {static_cast<QWidget*>(statusBar_), static_cast<QWidget*>(toolbar_)}) {
        bar->setAttribute(Qt::WA_NativeWindow);
        bar->setPalette(desktopPalette());
        bar->setAutoFillBackground(true);
    }
    // The window already has its size, so the children are placed now instead of at the next
    // resize event.
    layOutChildren();
}

void ViewWindow::createToolbar(std::span<const ToolbarEntry> entries,
                               const std::vector<QIcon>& images) {
    toolbar_ = new QToolBar(this);
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->setIconSize(QSize(toolbarImageSize, toolbarImageSize));
    toolbar_->setContentsMargins(0, 0, 0, 0);
    toolbar_->layout()->setContentsMargins(0, 0, 0, 0);
    toolbar_->layout()->setSpacing(0);
    toolbar_->setStyleSheet(
        "QToolBar { border: 0px; padding: 0px; spacing: 0px; background: palette(window); }"
        "QToolButton { padding: 0px; margin: 0px; }"
        // Narrow separators, so that the top-down view's 25 buttons fit its opening width.
        "QToolBar::separator { width: 3px; }");
    // The group being filled, or null when the next CheckGroup entry must open a new one.
    // Neighbouring CheckGroup entries exclude one another, and an entry of another style ends the
    // group: CheckGroup, CheckGroup, Push, CheckGroup makes one group of two and one of one.
    QActionGroup* group = nullptr;
    for (const ToolbarEntry& entry : entries) {
        if (entry.style == ToolbarStyle::Separator) {
            toolbar_->addSeparator();
            group = nullptr;
            continue;
        }
        // at() throws std::out_of_range when an entry's image index lies outside the image list.
        QAction* action = toolbar_->addAction(images.at(entry.image), uiText(entry.tooltip));
        action->setToolTip(uiText(entry.tooltip));
        action->setData(entry.command);
        action->setCheckable(entry.style != ToolbarStyle::Push);
        if (entry.style == ToolbarStyle::CheckGroup) {
            if (group == nullptr) {
                group = new QActionGroup(toolbar_);
                group->setExclusive(true);
            }
            group->addAction(action);
        } else {
            group = nullptr;
        }
        action->setChecked(entry.checked);
        // Copied so that the lambda holds the number itself and not a reference into the entry
        // table.
        const int command = entry.command;
        // triggered is emitted for a click or trigger(), but not for setChecked(), so
        // setButtonChecked can change a button's look without running its command.
        connect(action, &QAction::triggered, this, [this, command] { executeCommand(command); });
        // If two entries share a command, the map keeps the later action; both buttons still run
        // the command.
        actions_[command] = action;
    }
}

// The keys trigger the toolbar buttons themselves, so a button is checked and its command runs
// exactly as after a click: Space for Run or Stop, "." for Step.
void ViewWindow::addRunStopKey() {
    auto* key = new QAction(this);
    key->setShortcut(Qt::Key_Space);
    connect(key, &QAction::triggered, this, [this] {
        // The state is read at each key press, so one key serves both commands.
        const int command = shownRun_.state() == RunState::Running ? cmdStop : cmdRun;
        // A view whose toolbar lacks the button ignores the key.
        if (QAction* button = toolbarAction(command)) {
            button->trigger();
        }
    });
    // A shortcut works only once its action belongs to a widget; adding it to the window makes the
    // key act while the window is active.
    addAction(key);
    auto* stepKey = new QAction(this);
    stepKey->setShortcut(Qt::Key_Period);
    connect(stepKey, &QAction::triggered, this, [this] {
        if (QAction* button = toolbarAction(cmdStep)) {
            button->trigger();
        }
    });
    addAction(stepKey);
}

void ViewWindow::prepareSphereDrawing() {
    // A context that cannot draw Fast draws Classic; the Rendering page says why.
    impostors_.prepare();
}

SphereImpostors* ViewWindow::fastSpheres() {
    // Evaluated at each call, so a changed setting takes effect the next time a caller asks.
    // ready() is false until prepareSphereDrawing has built the program.
    const bool fast = sphereDrawingAt(settings.sphereDrawing).impostors && impostors_.ready();
    return fast ? &impostors_ : nullptr;
}

void ViewWindow::layOutChildren() {
    // Resize events can arrive before buildFrame has created the children.
    if (glView_ == nullptr) {
        return;
    }
    glView_->setGeometry(rect());
    toolbar_->setGeometry(0, 0, width(), viewBarHeight);
    // In a window 600 pixels high the bar starts at y = 580.
    statusBar_->setGeometry(0, height() - viewBarHeight, width(), viewBarHeight);
    // The bars overlap the GL view, so they are raised above it or it would cover them.
    toolbar_->raise();
    statusBar_->raise();
}

void ViewWindow::executeCommand(int id) {
    // Before the bar exists, the command falls through to handleCommand.
    if (id == cmdShowToolbar && toolbar_ != nullptr) {
        // The wish is kept in a flag of its own because isVisible() is also false while the whole
        // window is hidden. The popup's check mark reads the same flag.
        toolbarVisible_ = !toolbarVisible_;
        toolbar_->setVisible(toolbarVisible_);
        return;
    }
    if (id == cmdShowStatusbar && statusBar_ != nullptr) {
        statusBarVisible_ = !statusBarVisible_;
        statusBar_->setVisible(statusBarVisible_);
        return;
    }
    handleCommand(id);
}

QAction* ViewWindow::toolbarAction(int command) const {
    const auto found = actions_.find(command);
    return found != actions_.end() ? found->second : nullptr;
}

bool ViewWindow::isButtonChecked(int command) const {
    const QAction* action = toolbarAction(command);
    // A command without a button counts as unchecked.
    return action != nullptr && action->isChecked();
}

QString ViewWindow::statusText() const {
    return statusLabel_ != nullptr ? statusLabel_->fullText() : QString();
}

QString ViewWindow::readoutText() const {
    return readoutLabel_ != nullptr ? readoutLabel_->text() : QString();
}

void ViewWindow::showRunReadout(const RunChannel& channel) {
    // Call this after buildFrame, since without a status bar nothing is set up, and only once,
    // since each call adds another label and timer connection.
    if (statusBar_ == nullptr) {
        return;
    }
    // Set before the first updateReadout, which dereferences it unchecked.
    readoutChannel_ = &channel;
    // Hidden while empty, so that the bar looks as before until the first Run.
    readoutLabel_ = new QLabel(statusBar_);
    readoutLabel_->setObjectName(QStringLiteral("readout"));
    readoutLabel_->hide();
    statusBar_->addPermanentWidget(readoutLabel_);
    connect(&readoutTimer_, &QTimer::timeout, this, [this] { updateReadout(); });
    readoutTimer_.start(readoutIntervalMs);
    updateReadout();
}

// Readings are taken from the start, so that the first rates shown span a whole interval.
void ViewWindow::updateReadout() {
    const RunStatistics& statistics = readoutChannel_->statistics;
    ReadoutReading reading;
    // The pointer is null while no scheme has been published; the reading then keeps its default.
    if (const IntegrationScheme* scheme = statistics.scheme.load()) {
        reading.scheme = scheme->label;
    }
    // The steady clock does not jump when the system time is changed. Its epoch is arbitrary, so
    // only differences between readings mean anything.
    reading.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    reading.simTime = statistics.simTime;
    reading.steps = statistics.stepCount;
    reading.framesDrawn = glView_->framesDrawn();
    // With an empty history the energy error keeps its default value.
    if (const std::optional<DiagnosticSample> latest = statistics.history.latest()) {
        reading.energyError = latest->energyError;
    }
    const std::string text = readout_.update(reading);
    // The label stays hidden until runStarted is nonzero; nothing here hides it again afterwards.
    if (readoutChannel_->runStarted != 0) {
        readoutLabel_->setText(QString::fromStdString(text));
        readoutLabel_->show();
    }
    const bool pastWarning = energyErrorPastWarning(reading.energyError, settings.energyWarning);
    // The style sheet is touched only when the state flips, because setting one makes Qt restyle
    // the label and this runs four times a second.
    if (pastWarning != readoutWarns_) {
        readoutWarns_ = pastWarning;
        readoutLabel_->setStyleSheet(pastWarning ? QStringLiteral("color: red;") : QString());
    }
    // The flag is not cleared here, so the notice appears once even if the error falls back and
    // rises again, while the red colour follows each crossing.
    if (pastWarning && !energyWarningShown_) {
        energyWarningShown_ = true;
        setStatusText(QString::fromLatin1(energyWarningNotice));
    }
}

std::unique_ptr<QMenu> ViewWindow::buildPopupMenu() {
    auto menu = std::make_unique<QMenu>(this);
    const auto addItem = [&](const char* text, int command, bool checked) {
        QAction* item = menu->addAction(uiText(text));
        item->setData(command);
        item->setCheckable(true);
        item->setChecked(checked);
    };
    // The marks come from the visibility flags as they are now; the menu is built afresh for each
    // right press, so it needs no updating.
    addItem(ORBYX_TRANSLATABLE("orbyx", "Show &Toolbar"), cmdShowToolbar, toolbarVisible_);
    addItem(ORBYX_TRANSLATABLE("orbyx", "Show &Statusbar"), cmdShowStatusbar, statusBarVisible_);
    addPopupItems(*menu);
    return menu;
}

void ViewWindow::addPopupItems(QMenu&) {}

void ViewWindow::leftButtonPressed(QPoint) {}

void ViewWindow::setSelection(BodySelection* selection, std::function<void()> changed) {
    selection_ = selection;
    selectionChanged_ = std::move(changed);
}

void ViewWindow::tellSelectionChanged() {
    // Calling an empty std::function would throw, and a view may have no listener.
    if (selectionChanged_) {
        selectionChanged_();
    }
}

void ViewWindow::leftButtonDoubleClicked(QPoint position) {
    leftButtonPressed(position);
}

void ViewWindow::sceneWheelTurned(QPoint, double) {}

void ViewWindow::sceneDragged(Qt::MouseButton, QPoint) {}

bool ViewWindow::overScene(QPoint position) const {
    // childAt returns the topmost visible child. Over a shown toolbar that is the bar or one of
    // its buttons; where a bar is hidden it is the GL view.
    return glView_ != nullptr && childAt(position) == glView_;
}

void ViewWindow::setButtonChecked(int command) {
    if (QAction* action = toolbarAction(command)) {
        // This only checks. In an exclusive group Qt unchecks the previous button by itself.
        action->setChecked(true);
    }
}

void ViewWindow::setButtonEnabled(int command, bool enabled) {
    if (QAction* action = toolbarAction(command)) {
        action->setEnabled(enabled);
    }
}

void ViewWindow::setStatusText(const QString& text) {
    if (statusLabel_ != nullptr) {
        // Fixed texts come untranslated from the tables; a composed one is its own lookup.
        statusLabel_->setFullText(uiText(text.toUtf8().constData()));
    }
}

void ViewWindow::moveEvent(QMoveEvent* event) {
    // geometry() leaves out the window manager's frame, matching the setGeometry call in
    // restorePlacement. pos() includes the frame, and recording it would shift the window at each
    // reopening.
    const QPoint clientOrigin = geometry().topLeft();
    recordViewOrigin(placement_, clientOrigin.x(), clientOrigin.y());
    QWidget::moveEvent(event);
}

void ViewWindow::resizeEvent(QResizeEvent* event) {
    recordViewSize(placement_, width(), height());
    layOutChildren();
    QWidget::resizeEvent(event);
}

void ViewWindow::closeEvent(QCloseEvent* event) {
    // An ignored close event keeps the window open, so calling close() from code does not close it
    // either.
    event->ignore();
}

void ViewWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const auto menu = buildPopupMenu();
        // exec blocks in its own event loop until the menu closes and returns null when it is
        // dismissed. The menu owns the chosen action, so it must live until the command id has
        // been read.
        if (const QAction* chosen = menu->exec(event->globalPosition().toPoint())) {
            executeCommand(chosen->data().toInt());
        }
        return;
    }
    const QPoint position = event->position().toPoint();
    // buttons() holds every button now down, so a remembered drag button missing from it was
    // released without this window hearing of it.
    if (!(event->buttons() & dragButton_)) {
        dragButton_ = Qt::NoButton;  // its release went elsewhere
    }
    const bool dragButton =
        event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton;
    // The first button pressed over the scene owns the drag; a second one pressed meanwhile does
    // not take it over.
    if (dragButton && dragButton_ == Qt::NoButton && overScene(position)) {
        dragButton_ = event->button();
        dragPosition_ = position;
    }
    // The hook is called even when the same press starts a drag, since the two cannot be told
    // apart yet.
    if (event->button() == Qt::LeftButton) {
        leftButtonPressed(position);
        return;
    }
    QWidget::mousePressEvent(event);
}

void ViewWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the second press of a double click here and not to mousePressEvent, so it starts
    // no drag.
    if (event->button() == Qt::LeftButton) {
        leftButtonDoubleClicked(event->position().toPoint());
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void ViewWindow::mouseMoveEvent(QMouseEvent* event) {
    // Testing the held buttons as well stops a drag whose release was never delivered.
    if (dragButton_ == Qt::NoButton || !(event->buttons() & dragButton_)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    const QPoint delta = position - dragPosition_;
    // Each delta is measured from the previous move, not from the press: x positions 10, 13 and 18
    // report 3 and then 5.
    dragPosition_ = position;
    if (!delta.isNull()) {
        sceneDragged(dragButton_, delta);
    }
}

void ViewWindow::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button leaves the drag running.
    if (event->button() == dragButton_) {
        dragButton_ = Qt::NoButton;
    }
    QWidget::mouseReleaseEvent(event);
}

void ViewWindow::wheelEvent(QWheelEvent* event) {
    // One notch of a common wheel turns it by 120 eighths of a degree.
    constexpr double eighthsPerNotch = 120.0;
    // A purely horizontal turn has a vertical delta of 0 and is left to the base class.
    if (!overScene(event->position().toPoint()) || event->angleDelta().y() == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    // The division is in floating point, so 240 gives 2 notches, -120 gives -1 and a fine step of
    // 30 gives 0.25.
    sceneWheelTurned(event->position().toPoint(), event->angleDelta().y() / eighthsPerNotch);
    event->accept();
}

bool ViewWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        answerQueryNewPalette(paletteContext_, savedSystemColours_, [this] {
            // Activation may come before buildFrame, when there is no GL view to redraw.
            if (glView_ != nullptr) {
                glView_->scheduleDraw();
            }
        });
    }
    // The activation event is passed on too, so that Qt's own handling still takes place.
    return QWidget::event(event);
}

}  // namespace orbyx
