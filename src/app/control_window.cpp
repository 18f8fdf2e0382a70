#include "app/control_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QMimeData>
#include <QMoveEvent>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "app/about_box.h"
#include "app/control_commands.h"
#include "app/diagnostics_window.h"
#include "app/frame_export.h"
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
#include "platform/worker_thread.h"
#include "scenario/scenario_file.h"
#include "ui/drawn_images.h"
#include "ui/view_readiness.h"

namespace orbyx {

namespace {

// The window is fixed at the pages' natural size, at least this large.
constexpr QSize minimumClientSize(300, 320);

// The view wait: this many 100 ms waits, with a check of the ready flags before and after each.
constexpr int viewWaitChecks = 20;
constexpr int viewWaitIntervalMs = 100;

struct MenuItem {
    const char* text;
    int id;
    bool enabledAtStart;
};

constexpr MenuItem fileMenuItems[] = {
    {"&New", cmdFileNew, true},
    {"&Open", cmdFileOpen, true},
    {"Open and &Run", cmdFileOpenAndRun, false},
    {"&Close", cmdFileClose, false},
    {nullptr, 0, false},
    {"&Save", cmdFileSave, false},
    {"Save &As...", cmdFileSaveAs, false},
    {"&Export Frames...", cmdFileExportFrames, false},
    {"Save &Picture...", cmdFileSavePicture, false},
    {nullptr, 0, false},
    {"E&xit", cmdFileExit, true},
};

constexpr MenuItem viewMenuItems[] = {
    {"&Diagnostics", cmdViewDiagnostics, true},
};

constexpr MenuItem helpMenuItems[] = {
    {"&About", cmdHelpAbout, true},
};

FileDialogRequest scenarioFileRequest(bool forSaving) {
    return {forSaving ? "Save File As" : "Open a File", "Orbyx Files (*.ORX)", "*.ORX", "orx"};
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

}  // namespace

ControlWindow::ControlWindow()
    : views_([this](double timeStep) {
          numerical_->edit(controlTimeStepEdit)
              ->setText(QString::fromStdString(formatRealValue(timeStep)));
      }) {
    setWindowTitle(QString::fromLatin1(programTitle));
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
        {"&File", fileMenuItems}, {"&View", viewMenuItems}, {"&Help", helpMenuItems}};
    for (const auto& [title, items] : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(title));
        for (const MenuItem& item : items) {
            if (item.text == nullptr) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromLatin1(item.text));
            action->setData(item.id);
            action->setEnabled(item.enabledAtStart);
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
    tabs_->addTab(numerical_, numericalTabImage(), QStringLiteral("Orbyx"));
    tabs_->addTab(viewing_, viewingTabImage(), QStringLiteral("Viewing"));
    tabs_->addTab(rendering_, renderingTabImage(), QStringLiteral("Rendering"));
    tabs_->setTabToolTip(0, QStringLiteral("Orbyx Numerical Parameters"));
    tabs_->setTabToolTip(1, QStringLiteral("Viewing/Perspective Parameters"));
    tabs_->setTabToolTip(2, QStringLiteral("Sphere Rendering Parameters"));
    setCentralWidget(tabs_);
}

void ControlWindow::restoreFromPlacementFile() {
    if (readPlacementFile() == 1) {
        setGeometry(QRect(QPoint(windowPlacement.controlLeft, windowPlacement.controlTop), size()));
    }
}

QAction* ControlWindow::menuAction(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void ControlWindow::executeCommand(int id) {
    switch (id) {
        case cmdFileNew:
            newRun();
            break;
        case cmdFileOpen:
        case cmdFileOpenAndRun:
            openScenario();
            break;
        case cmdFileClose:
            closeRun();
            break;
        case cmdFileSave:
            writeScenario();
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
        case cmdFileExit:
            shutdown();
            break;
        case cmdHelpAbout:
            showAbout();
            break;
        case cmdViewDiagnostics:
            showDiagnostics();
            break;
        case cmdLoadScenario:
            loadScenario();
            break;
        case cmdAwaitViews:
            awaitViews();
            break;
        default:
            break;
    }
}

void ControlWindow::takeCommandLine(const std::string& text) {
    if (text.empty() || setScenarioPath(scenarioPathFromCommandLine(text)) == 0) {
        return;
    }
    queueLoadAndAwaitViews();
}

// Both commands go in one queued call: a message box the load shows runs a nested event loop,
// which would otherwise start the view wait before the views exist.
void ControlWindow::queueLoadAndAwaitViews() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            executeCommand(cmdLoadScenario);
            executeCommand(cmdAwaitViews);
        },
        Qt::QueuedConnection);
}

void ControlWindow::setRunItemsEnabled(bool enabled) {
    for (int id :
         {cmdFileSave, cmdFileSaveAs, cmdFileClose, cmdFileExportFrames, cmdFileSavePicture}) {
        actions_.at(id)->setEnabled(enabled);
    }
}

void ControlWindow::beginRun() {
    viewReadiness.renderWindowReady = 0;
    viewReadiness.interactWindowReady = 0;
    if (views_.exist()) {
        closeRun();
    }
    setRunItemsEnabled(true);
    resetRunState(bodyList, settings);
}

void ControlWindow::newRun() {
    beginRun();
    views_.open();
}

void ControlWindow::closeRun() {
    views_.close();
    // The run's SimulationThread has ended: the export's file has all of its frames.
    if (frameExport_) {
        closeFrameCsvFile(frameExport_->exchange(std::nullopt));
        frameExport_.reset();
    }
    setRunItemsEnabled(false);
}

// The views are created only after the file has been read, so that they start from the
// loaded settings and bodies.
void ControlWindow::loadScenario() {
    beginRun();
    readScenario();
    views_.open();
    refreshPages();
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

int ControlWindow::chooseScenarioFile(bool forSaving) {
    setScenarioPath("");
    const FileDialogRequest request = scenarioFileRequest(forSaving);
    const std::optional<std::string> choice =
        forSaving ? dialogs().saveFile(request) : dialogs().openFile(request);
    if (!choice) {
        return 0;
    }
    // Absolute, so that the path still holds once its folder is the current directory; as
    // chosen when the current directory itself is gone.
    std::error_code ignored;
    std::filesystem::path chosen = std::filesystem::absolute(*choice, ignored);
    if (chosen.empty()) {
        chosen = *choice;
    }
    if (setScenarioPath(chosen.string()) == 0) {
        return 0;
    }
    std::filesystem::current_path(chosen.parent_path(), ignored);
    return 1;
}

void ControlWindow::openScenario() {
    if (chooseScenarioFile(false) == 1) {
        loadScenario();
    }
}

void ControlWindow::saveScenarioAs() {
    if (chooseScenarioFile(true) == 1 && writeScenario() == 1) {
        actions_.at(cmdFileSave)->setEnabled(true);
    }
}

void ControlWindow::showAbout() {
    AboutBox box(this);
    box.exec();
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
        frameExport_ = std::make_shared<FrameExport>();
        run->channel().frameSink.put(frameExport_);
    }
    closeFrameCsvFile(frameExport_->exchange(std::move(file)));
}

void ControlWindow::savePictureOfTheView() {
    if (RenderWindow* view = views_.renderWindow()) {
        savePicture(*view);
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

void ControlWindow::shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    if (actions_.at(cmdFileClose)->isEnabled()) {
        closeRun();
    }
    writePlacementFile();
    if (views_.exist()) {
        views_.close();
    }
    if (diagnostics_ != nullptr) {
        diagnostics_->hide();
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
    shutdown();
    event->accept();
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
    if (setScenarioPath(*path) == 0) {
        return;
    }
    queueLoadAndAwaitViews();
}

}  // namespace orbyx
