#include "app/control_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QMimeData>
#include <QMoveEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "app/about_box.h"
#include "app/bodies_window.h"
#include "app/control_commands.h"
#include "app/diagnostics_window.h"
#include "app/frame_export.h"
#include "app/guide_window.h"
#include "app/parameter_pages.h"
#include "app/picture_export.h"
#include "controls/command_line.h"
#include "controls/page_values.h"
#include "controls/program_info.h"
#include "controls/run_reset.h"
#include "desktop/placement_file.h"
#include "desktop/window_placement.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "platform/dialogs.h"
#include "platform/message.h"
#include "platform/worker_thread.h"
#include "scenario/scenario_file.h"
#include "topdown/interact_window.h"
#include "ui/drawn_images.h"
#include "ui/gui_thread.h"
#include "ui/screen_placement.h"
#include "ui/translations.h"
#include "ui/view_readiness.h"

namespace orbyx {

namespace {

// The window is fixed at the pages' natural size, at least this large.
constexpr QSize minimumClientSize(300, 320);

// The view wait: this many 100 ms waits, with a check of the ready flags before and after each.
constexpr int viewWaitChecks = 20;
constexpr int viewWaitIntervalMs = 100;

// How long a queued load waits before it looks again whether the run is still being opened.
constexpr int busyRetryMs = 50;

struct MenuItem {
    const char* text;
    int id;
    bool enabledAtStart;
    QKeyCombination shortcut = {};  // the default: none
};

constexpr MenuItem fileMenuItems[] = {
    {ORBYX_TRANSLATABLE("orbyx", "&New"), cmdFileNew, true, Qt::CTRL | Qt::Key_N},
    {ORBYX_TRANSLATABLE("orbyx", "&Open"), cmdFileOpen, true, Qt::CTRL | Qt::Key_O},
    {ORBYX_TRANSLATABLE("orbyx", "Open and &Run"), cmdFileOpenAndRun, false},
    {ORBYX_TRANSLATABLE("orbyx", "&Close"), cmdFileClose, false},
    {nullptr, 0, false},
    {ORBYX_TRANSLATABLE("orbyx", "&Save"), cmdFileSave, false, Qt::CTRL | Qt::Key_S},
    {ORBYX_TRANSLATABLE("orbyx", "Save &As..."), cmdFileSaveAs, false,
     Qt::CTRL | Qt::SHIFT | Qt::Key_S},
    {ORBYX_TRANSLATABLE("orbyx", "&Export Frames..."), cmdFileExportFrames, false},
    {ORBYX_TRANSLATABLE("orbyx", "Save &Picture..."), cmdFileSavePicture, false},
    {nullptr, 0, false},
    {ORBYX_TRANSLATABLE("orbyx", "&Reset to Start"), cmdFileResetToStart, false,
     Qt::CTRL | Qt::Key_R},
    {nullptr, 0, false},
    {ORBYX_TRANSLATABLE("orbyx", "E&xit"), cmdFileExit, true, Qt::CTRL | Qt::Key_Q},
};

constexpr MenuItem editMenuItems[] = {
    {ORBYX_TRANSLATABLE("orbyx", "&Undo"), cmdEditUndo, true, Qt::CTRL | Qt::Key_Z},
    {ORBYX_TRANSLATABLE("orbyx", "&Redo"), cmdEditRedo, true, Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
};

constexpr MenuItem viewMenuItems[] = {
    {ORBYX_TRANSLATABLE("orbyx", "&Diagnostics"), cmdViewDiagnostics, true},
};

constexpr MenuItem helpMenuItems[] = {
    {ORBYX_TRANSLATABLE("orbyx", "&User Guide"), cmdHelpGuide, true, Qt::Key_F1},
    {ORBYX_TRANSLATABLE("orbyx", "&About"), cmdHelpAbout, true},
};

// The folder of the examples: installed beside the program, or the source tree's when the
// program runs from its build tree; empty when neither is there.
std::string examplesFolder() {
    const std::filesystem::path installed =
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) /
        ORBYX_EXAMPLES_FROM_PROGRAM;
    for (const std::filesystem::path& place :
         {installed, std::filesystem::path(ORBYX_SOURCE_EXAMPLES)}) {
        std::error_code ignored;
        if (std::filesystem::is_directory(place, ignored)) {
            return place.lexically_normal().string();
        }
    }
    return {};
}

// The Open or Save As request. The dialog opens in the folder of the current file (a bare
// name is in the current directory); without a current file Open starts among the examples
// and Save As in the current directory.
FileDialogRequest scenarioFileRequest(bool forSaving, const std::string& currentPath) {
    std::string startFolder;
    if (!currentPath.empty()) {
        std::error_code ignored;
        startFolder = std::filesystem::absolute(currentPath, ignored).parent_path().string();
    } else if (!forSaving) {
        startFolder = examplesFolder();
    }
    return {translated(forSaving ? ORBYX_TRANSLATABLE("orbyx", "Save File As")
                                 : ORBYX_TRANSLATABLE("orbyx", "Open a File")),
            translated(ORBYX_TRANSLATABLE("orbyx", "Orbyx scenarios")), "*.orx", "orx",
            startFolder};
}

// Keeps the GUI serving everything but user input for a while: windows may finish their
// creation meanwhile, and no menu command can start in between.
void serveWindowsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The first dropped file, when the drop's first item is a local file.
std::optional<std::string> firstDroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().isEmpty() ||
        !data->urls().front().isLocalFile()) {
        return std::nullopt;
    }
    return data->urls().front().toLocalFile().toStdString();
}

void showScenarioError(const ScenarioError& error) {
    dialogs().messageBox(error.message, "", MessageButtons::Ok);
}

}  // namespace

ControlWindow::ControlWindow()
    : views_(
          [this](double timeStep) {
              numerical_->edit(controlTimeStepEdit)
                  ->setText(QString::fromStdString(formatRealValue(timeStep)));
          },
          CameraLink{[this] { viewing_->showCamera(); },
                     [this] { viewing_->restoreAppliedCamera(); }},
          [this] { placementClicked(); }) {
    showTitle();
    setWindowIcon(orbyxIcon());
    setCurrentThreadPriority(ThreadPriority::AboveNormal);
    setAcceptDrops(true);
    buildMenus();
    buildPages();
    setFixedSize(sizeHint().expandedTo(minimumClientSize));
    restoreFromPlacementFile();
}

ControlWindow::~ControlWindow() = default;

void ControlWindow::buildMenus() {
    const std::pair<const char*, std::span<const MenuItem>> menus[] = {
        {ORBYX_TRANSLATABLE("orbyx", "&File"), fileMenuItems},
        {ORBYX_TRANSLATABLE("orbyx", "&Edit"), editMenuItems},
        {ORBYX_TRANSLATABLE("orbyx", "&View"), viewMenuItems},
        {ORBYX_TRANSLATABLE("orbyx", "&Help"), helpMenuItems}};
    for (const auto& [title, items] : menus) {
        QMenu* menu = menuBar()->addMenu(uiText(title));
        if (items.data() == editMenuItems) {
            // Shown as they are now; their keys stay live while the menu is closed, and the
            // commands themselves check again.
            connect(menu, &QMenu::aboutToShow, this, [this] {
                actions_.at(cmdEditUndo)->setEnabled(canUndo());
                actions_.at(cmdEditRedo)->setEnabled(canRedo());
            });
            connect(menu, &QMenu::aboutToHide, this, [this] {
                actions_.at(cmdEditUndo)->setEnabled(true);
                actions_.at(cmdEditRedo)->setEnabled(true);
            });
        }
        for (const MenuItem& item : items) {
            if (item.text == nullptr) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(uiText(item.text));
            action->setData(item.id);
            action->setEnabled(item.enabledAtStart);
            // Every key works from every window of the program, not only from this one: the
            // views, the Bodies, Diagnostics and guide windows are windows of their own.
            if (item.shortcut != QKeyCombination()) {
                action->setShortcut(item.shortcut);
                action->setShortcutContext(Qt::ApplicationShortcut);
            }
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { executeCommand(id); });
            actions_[id] = action;
        }
    }
}

void ControlWindow::buildPages() {
    tabs_ = new QTabWidget(this);
    tabs_->setIconSize(QSize(tabImageSize, tabImageSize));
    numerical_ = new NumericalPage(*this);
    viewing_ = new ViewingPage(*this);
    rendering_ = new RenderingPage(*this);
    tabs_->addTab(numerical_, numericalTabImage(), tr("Orbyx"));
    tabs_->addTab(viewing_, viewingTabImage(), tr("Viewing"));
    tabs_->addTab(rendering_, renderingTabImage(), tr("Rendering"));
    tabs_->setTabToolTip(0, tr("Orbyx Numerical Parameters"));
    tabs_->setTabToolTip(1, tr("Viewing/Perspective Parameters"));
    tabs_->setTabToolTip(2, tr("Sphere Rendering Parameters"));
    setCentralWidget(tabs_);
}

void ControlWindow::restoreFromPlacementFile() {
    if (readPlacementFile(placementPathToRead(placementPath_)) == 1) {
        // The size is fixed: only the position is taken, brought onto the screen when the file
        // places the window where the user cannot reach it.
        const QRect restored = restoredGeometry(
            {windowPlacement.controlLeft, windowPlacement.controlTop, width(), height()});
        setGeometry(QRect(restored.topLeft(), size()));
    }
}

QAction* ControlWindow::menuAction(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void ControlWindow::executeCommand(int id) {
    switch (id) {
        case cmdFileNew:
            if (settleUnsavedChanges()) {
                newRun();
            }
            break;
        case cmdFileOpen:
        case cmdFileOpenAndRun:
            if (settleUnsavedChanges()) {
                openScenario();
            }
            break;
        case cmdFileClose:
            closeRun();
            break;
        case cmdFileSave:
            saveScenario();
            break;
        case cmdFileSaveAs:
            saveScenarioAs();
            break;
        case cmdFileExportFrames:
            exportFrames();
            break;
        case cmdFileSavePicture:
            savePictureOfTheView();
            break;
        case cmdFileResetToStart:
            resetToStart();
            break;
        case cmdEditUndo:
            undoChange();
            break;
        case cmdEditRedo:
            redoChange();
            break;
        case cmdFileExit:
            requestShutdown();
            break;
        case cmdHelpAbout:
            showAbout();
            break;
        case cmdHelpGuide:
            openUserGuide();
            break;
        case cmdViewDiagnostics:
            showDiagnostics();
            break;
        case cmdViewBodies:
            showBodies();
            break;
        case cmdAwaitViews:
            awaitViews();
            break;
        default:
            break;
    }
}

void ControlWindow::takeCommandLine(const std::string& text) {
    if (text.empty()) {
        return;
    }
    const std::string path = scenarioPathFromCommandLine(text);
    if (fitsScenarioPath(path)) {
        queueLoadAndAwaitViews(path);
    }
}

// The load and the view wait go in one queued call: a message box the load shows runs a
// nested event loop, which would otherwise start the view wait before the views exist. A call
// that arrives while a run is being opened or closed (in a message box's event loop) comes
// back a little later. A refused file opened no views, so there is nothing to wait for.
void ControlWindow::queueLoadAndAwaitViews(const std::string& path) {
    QMetaObject::invokeMethod(
        this, [this, path] { loadAndAwaitViews(path); }, Qt::QueuedConnection);
}

void ControlWindow::loadAndAwaitViews(const std::string& path) {
    if (views_.busy()) {
        QTimer::singleShot(busyRetryMs, this, [this, path] { loadAndAwaitViews(path); });
        return;
    }
    if (settleUnsavedChanges() && loadScenario(path)) {
        executeCommand(cmdAwaitViews);
    }
}

void ControlWindow::setRunItemsEnabled(bool enabled) {
    for (int id : {cmdFileSave, cmdFileSaveAs, cmdFileClose, cmdFileExportFrames,
                   cmdFileSavePicture, cmdFileResetToStart}) {
        actions_.at(id)->setEnabled(enabled);
    }
}

void ControlWindow::beginRun() {
    viewReadiness.renderWindowReady = 0;
    viewReadiness.interactWindowReady = 0;
    if (views_.exist()) {
        endRun();
    }
    setRunItemsEnabled(true);
    resetRunState(bodyList, settings);
}

// A new system has no file yet: Save asks for one rather than write over the file that was
// open before.
void ControlWindow::newRun() {
    beginRun();
    scenarioPath_.clear();
    pathChosen_ = false;
    views_.open();
    startHistoryAfresh();
}

// Once the run's SimulationThread has ended, the export's file has all of its frames.
void ControlWindow::endFrameExport() {
    if (frameExport_) {
        closeFrameCsvFile(frameExport_->exchange(std::nullopt));
        frameExport_.reset();
    }
}

bool ControlWindow::closeRun() {
    if (!settleUnsavedChanges()) {
        return false;
    }
    endRun();
    return true;
}

// The run's end empties the body list: nothing is left unsaved.
void ControlWindow::endRun() {
    views_.close();
    endFrameExport();
    setRunItemsEnabled(false);
    startHistoryAfresh();
}

// The file is read before anything changes, so a refused file leaves the open run, the
// settings and the scenario path as they were. The views are created only after the file has
// been read, so that they start from the loaded settings and bodies.
bool ControlWindow::loadScenario(const std::string& path) {
    const ScenarioRead read = readScenario(path);
    if (read.error) {
        showScenarioError(*read.error);
        return false;
    }
    beginRun();
    applyScenario(read, settings, bodyList);
    scenarioPath_ = path;
    pathChosen_ = true;
    views_.open();
    refreshPages();
    startHistoryAfresh();
    return true;
}

bool ControlWindow::hasUnsavedChanges() const {
    return views_.exist() && editor_.unsaved();
}

void ControlWindow::markSaved() {
    editor_.markSaved();
    showTitle();
}

void ControlWindow::startHistoryAfresh() {
    editor_.startAfresh();
    showTitle();
}

bool ControlWindow::systemEditable() const {
    const Run* run = views_.run();
    return run != nullptr && !views_.busy() && run->channel().runStarted == 0;
}

bool ControlWindow::canUndo() const {
    return systemEditable() && editor_.canUndo();
}

bool ControlWindow::canRedo() const {
    return systemEditable() && editor_.canRedo();
}

void ControlWindow::placementClicked() {
    const InteractWindow* interact = views_.interactWindow();
    if (interact != nullptr && !placementUnfinished(interact->placementState())) {
        editor_.recordChange();
    }
    if (bodies_ != nullptr) {
        bodies_->refresh();
    }
    showTitle();
}

void ControlWindow::undoChange() {
    const int starsLightBefore = settings.starsLight;
    if (systemEditable() && editor_.undo()) {
        showRestoredSystem(starsLightBefore);
    }
}

void ControlWindow::redoChange() {
    const int starsLightBefore = settings.starsLight;
    if (systemEditable() && editor_.redo()) {
        showRestoredSystem(starsLightBefore);
    }
}

// The views were made for one lighting: another one opens them again.
void ControlWindow::showRestoredSystem(int starsLightBefore) {
    if (settings.starsLight != starsLightBefore) {
        views_.reopen();
        rendering_->refresh();
    } else {
        showChangedBodies();
    }
    if (bodies_ != nullptr) {
        bodies_->refresh();
    }
    showTitle();
}

bool ControlWindow::changeStarsLight(int wanted) {
    if (views_.busy()) {
        return false;
    }
    settings.starsLight = wanted;
    if (views_.exist()) {
        endFrameExport();
        views_.reopen();
        editor_.recordChange();
    }
    showTitle();
    return true;
}

void ControlWindow::resetToStart() {
    if (!views_.exist() || views_.busy()) {
        return;
    }
    endFrameExport();
    views_.reopen();
    showTitle();
}

bool ControlWindow::settleUnsavedChanges() {
    if (!hasUnsavedChanges()) {
        return true;
    }
    switch (dialogs().messageBox(unsavedChangesQuestion, programTitle,
                                 MessageButtons::SaveDiscardCancel)) {
        case MessageAnswer::Save:
            return saveScenario();
        case MessageAnswer::Discard:
            return true;
        default:
            return false;
    }
}

void ControlWindow::showTitle() {
    std::string title = translated(programTitle);
    const std::string fileName = std::filesystem::path(scenarioPath_).filename().string();
    if (pathChosen_ && !fileName.empty()) {
        title += " - " + fileName;
    }
    if (hasUnsavedChanges()) {
        title += "*";
    }
    setWindowTitle(QString::fromStdString(title));
}

void ControlWindow::awaitViews() {
    for (int check = 0; check <= viewWaitChecks; ++check) {
        if (views_.ready()) {
            return;
        }
        if (check < viewWaitChecks) {
            serveWindowsFor(viewWaitIntervalMs);
        }
    }
    dialogs().messageBox(viewsNotReadyText, viewsNotReadyCaption, MessageButtons::Ok);
}

bool ControlWindow::fitsScenarioPath(const std::string& path) {
    if (const std::optional<ScenarioError> refused = checkScenarioPath(path)) {
        showScenarioError(*refused);
        return false;
    }
    return true;
}

std::optional<std::string> ControlWindow::chooseScenarioFile(bool forSaving) {
    const FileDialogRequest request = scenarioFileRequest(forSaving, scenarioPath_);
    scenarioPath_.clear();
    showTitle();
    const std::optional<std::string> choice =
        forSaving ? dialogs().saveFile(request) : dialogs().openFile(request);
    if (!choice) {
        return std::nullopt;
    }
    // Absolute, so that the path still holds once its folder is the current directory; as
    // chosen when the current directory itself is gone.
    std::error_code ignored;
    std::filesystem::path chosen = std::filesystem::absolute(*choice, ignored);
    if (chosen.empty()) {
        chosen = *choice;
    }
    if (!fitsScenarioPath(chosen.string())) {
        return std::nullopt;
    }
    std::filesystem::current_path(chosen.parent_path(), ignored);
    return chosen.string();
}

void ControlWindow::openScenario() {
    if (const std::optional<std::string> chosen = chooseScenarioFile(false)) {
        loadScenario(*chosen);
    }
}

bool ControlWindow::saveScenario() {
    return scenarioPath_.empty() ? saveScenarioAs() : writeCurrentScenario();
}

bool ControlWindow::saveScenarioAs() {
    const std::optional<std::string> chosen = chooseScenarioFile(true);
    if (!chosen) {
        return false;
    }
    // The chosen file is the current one even when it cannot be written.
    scenarioPath_ = *chosen;
    pathChosen_ = true;
    if (!writeCurrentScenario()) {
        showTitle();
        return false;
    }
    actions_.at(cmdFileSave)->setEnabled(true);
    return true;
}

bool ControlWindow::writeCurrentScenario() {
    if (const std::optional<ScenarioError> failed =
            writeScenario(scenarioPath_, settings, bodyList)) {
        showScenarioError(*failed);
        return false;
    }
    pathChosen_ = true;
    markSaved();
    return true;
}

void ControlWindow::showAbout() {
    AboutBox box(this);
    box.exec();
}

void ControlWindow::openUserGuide() {
    if (guide_ == nullptr) {
        guide_ = new GuideWindow(this);
    }
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

// A new file takes over from the file of an export in progress, which ends with the frame
// before.
void ControlWindow::exportFrames() {
    Run* run = views_.run();
    if (run == nullptr) {
        return;
    }
    std::optional<FrameCsvFile> file = chooseFrameCsvFile();
    if (!file) {
        return;
    }
    if (!frameExport_) {
        // A failed write ends the export at once: the 3D view's status bar and one message
        // say so. The window outlives the run's SimulationThread, which tells it.
        const QPointer<ControlWindow> window(this);
        frameExport_ = std::make_shared<FrameExport>(
            [window, post = guiThreadPoster()](const std::string& message) {
                post([window, message] {
                    if (window != nullptr) {
                        window->showExportStopped(message);
                    }
                });
            });
        run->channel().frameSink.put(frameExport_);
    }
    closeFrameCsvFile(frameExport_->exchange(std::move(file)));
}

void ControlWindow::showExportStopped(const std::string& message) {
    if (RenderWindow* view = views_.renderWindow()) {
        view->showNotice(QString::fromStdString(message));
    }
    dialogs().messageBox(message, "", MessageButtons::Ok);
}

void ControlWindow::savePictureOfTheView() {
    if (RenderWindow* view = views_.renderWindow()) {
        savePicture(*view);
    }
}

void ControlWindow::showBodies() {
    if (bodies_ == nullptr) {
        bodies_ =
            new BodiesWindow(this, {[this] { return views_.run(); },
                                    [this]() -> BodySelection& { return views_.selection(); },
                                    [this] { views_.showSelection(); },
                                    [this] {
                                        editor_.recordChange();
                                        if (InteractWindow* interact = views_.interactWindow()) {
                                            interact->bodiesChanged();
                                        }
                                        showTitle();
                                    }});
        views_.setSelectionNotice([this] { bodies_->showSelection(); });
    }
    bodies_->show();
    bodies_->raise();
    bodies_->activateWindow();
}

void ControlWindow::showChangedBodies() {
    if (InteractWindow* interact = views_.interactWindow()) {
        interact->bodiesChanged();
    }
    if (bodies_ != nullptr) {
        bodies_->refresh();
    }
}

void ControlWindow::showDiagnostics() {
    if (diagnostics_ == nullptr) {
        diagnostics_ = new DiagnosticsWindow(this, [this] { return views_.run(); });
    }
    diagnostics_->show();
    diagnostics_->raise();
    diagnostics_->activateWindow();
}

void ControlWindow::refreshPages() {
    numerical_->refresh();
    viewing_->refresh();
    rendering_->refresh();
}

bool ControlWindow::requestShutdown() {
    if (!shutDown_ && !settleUnsavedChanges()) {
        return false;
    }
    shutdown();
    return true;
}

void ControlWindow::shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    if (actions_.at(cmdFileClose)->isEnabled()) {
        endRun();
    }
    writePlacementFile(placementPath_);
    if (views_.exist()) {
        views_.close();
    }
    if (diagnostics_ != nullptr) {
        diagnostics_->hide();
    }
    if (bodies_ != nullptr) {
        bodies_->hide();
    }
    hide();
    emit finished();
}

void ControlWindow::notifyProjectionChanged() {
    views_.applyProjection();
}

void ControlWindow::notifyRenderSettingsChanged() {
    views_.applyRenderSettings();
}

void ControlWindow::moveEvent(QMoveEvent* event) {
    windowPlacement.controlLeft = geometry().x();
    windowPlacement.controlTop = geometry().y();
    QMainWindow::moveEvent(event);
}

void ControlWindow::closeEvent(QCloseEvent* event) {
    if (requestShutdown()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void ControlWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (firstDroppedFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

// The load runs once the drop itself has finished.
void ControlWindow::dropEvent(QDropEvent* event) {
    const std::optional<std::string> path = firstDroppedFile(event->mimeData());
    if (!path) {
        return;
    }
    event->acceptProposedAction();
    if (fitsScenarioPath(*path)) {
        queueLoadAndAwaitViews(*path);
    }
}

}  // namespace orbyx
