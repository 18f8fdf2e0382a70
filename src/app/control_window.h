#pragma once

#include <QMainWindow>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/page_host.h"
#include "app/run_views.h"
#include "controls/system_editor.h"
#include "desktop/placement_file.h"
#include "platform/message.h"
#include "scenario/scenario_file.h"

class QAction;
class QTabWidget;

namespace orbyx {

class BodiesWindow;
class DiagnosticsWindow;
class GuideWindow;
class FrameExport;
class NumericalPage;
class ViewingPage;
class RenderingPage;

inline constexpr const char* viewsNotReadyText = ORBYX_TRANSLATABLE("orbyx", "Strange error #1");
inline constexpr const char* viewsNotReadyCaption = ORBYX_TRANSLATABLE("orbyx", "Uh oh!");
// Asked before anything replaces or ends a system changed since the last save or load; Save,
// Discard or Cancel.
inline constexpr const char* unsavedChangesQuestion =
    ORBYX_TRANSLATABLE("orbyx", "Save changes to the system?");

// The main window: the File, Edit, View and Help menus, the three parameter pages on tabs, the
// run lifecycle and the history of the placed system. It reads the placement file when created
// and writes it at shutdown. Its title names the current file and ends in "*" while the system
// is away from its saved state; New, Open, a load, Close and Exit ask to save it first.
class ControlWindow final : public QMainWindow, private PageHost {
    Q_OBJECT

public:
    ControlWindow();
    ~ControlWindow() override;

    // Runs a menu command or a private command; other ids do nothing.
    void executeCommand(int id);

    // Takes a non-empty command line as a scenario path and queues its load and the view
    // wait, as the entry point does.
    void takeCommandLine(const std::string& text);

    // Exit and the close box: asks to save unsaved changes, then shuts down; false when the
    // user cancelled.
    bool requestShutdown();
    // Ends the run, writes the placement file and hides the window, without asking; runs once.
    void shutdown();

    QAction* menuAction(int id) const;
    QTabWidget* tabs() const { return tabs_; }
    NumericalPage* numericalPage() const { return numerical_; }
    ViewingPage* viewingPage() const { return viewing_; }
    RenderingPage* renderingPage() const { return rendering_; }
    const RunViews& views() const { return views_; }
    // The current scenario file: the last one loaded or saved, written by Save; New, Save As
    // and Open empty it (Save then asks for a name).
    const std::string& scenarioPath() const { return scenarioPath_; }
    // A run is open and its system is away from the state last loaded, saved or made new.
    bool hasUnsavedChanges() const;
    // Undo and Redo work while the run has not started (before its first Run, and after
    // Reset to start).
    bool canUndo() const;
    bool canRedo() const;
    // The Diagnostics window once View > Diagnostics has opened it, else null.
    DiagnosticsWindow* diagnosticsWindow() const { return diagnostics_; }
    // The guide window once F1 or Help > User Guide has opened it, else null.
    GuideWindow* guideWindow() const { return guide_; }
    // The Bodies window once View > Bodies has opened it, else null.
    BodiesWindow* bodiesWindow() const { return bodies_; }

signals:
    // The shutdown has finished: the program ends with status 0.
    void finished();

protected:
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void buildPages();
    void restoreFromPlacementFile();
    void setRunItemsEnabled(bool enabled);

    void newRun();
    // The first half of New: ends any run and resets the run state, no views yet.
    void beginRun();
    // Ends the run without asking and grays the run's File items.
    void endRun();
    // Closes the file of a frame export, whose run has ended or is being replaced.
    void endFrameExport();
    void openScenario();
    // Saves to the current file; Save As when there is none. True when written.
    bool saveScenario();
    // True when a file was chosen and written.
    bool saveScenarioAs();
    bool writeCurrentScenario();
    // Reads path; only a file that was read ends the old run and opens one of its own, path
    // becoming the current file. A refused file shows its message and changes nothing.
    bool loadScenario(const std::string& path);
    void awaitViews();
    void queueLoadAndAwaitViews(const std::string& path);
    void loadAndAwaitViews(const std::string& path);
    // Edit > Undo and Redo, from any window.
    void undoChange();
    void redoChange();
    // The system may be changed: a run is open and has not started.
    bool systemEditable() const;
    // After a click in the InteractWindow: a finished placement is one step of the history.
    void placementClicked();
    // The system changed by Undo or Redo: the views and the pages show it.
    void showRestoredSystem(int starsLightBefore);
    // File > Reset to start: a fresh run of the bodies as placed or loaded.
    void resetToStart();
    void showAbout();
    // Opens the user guide, installed with the program or in the source tree, in the desktop's
    // viewer; says where it was looked for when it is in neither place.
    void openUserGuide();
    void showDiagnostics();
    void showBodies();
    // The placed bodies changed (a placement, Undo, Redo, an edit): the Bodies window and the
    // top-down view show them.
    void showChangedBodies();
    void exportFrames();
    // An export whose write failed has stopped: says why in the 3D view and a message.
    void showExportStopped(const std::string& message);
    void savePictureOfTheView();
    void refreshPages();
    // Whether path fits a scenario path; one that is too long is refused with a message.
    static bool fitsScenarioPath(const std::string& path);
    // Empties the scenario path, shows a file dialog and returns the chosen file, absolute,
    // making its folder the current directory; nothing when cancelled or refused.
    std::optional<std::string> chooseScenarioFile(bool forSaving);

    // Asks to save unsaved changes: Save saves (Save As without a current file), Discard goes
    // on. False when the user cancelled or the save did not happen: nothing may change then.
    bool settleUnsavedChanges();
    // The system as it is now is the saved one.
    void markSaved();
    // The history starts again from the system as it is now, saved (New, a load, a run's end).
    void startHistoryAfresh();
    void showTitle();

    // File > Close: asks to save unsaved changes, then ends the run. False when cancelled.
    bool closeRun() override;
    // The star lighting changes: a run that exists opens again from its placed bodies with the
    // new lighting, and the change is one step of the history.
    bool changeStarsLight(int wanted) override;
    void notifyProjectionChanged() override;
    void notifyRenderSettingsChanged() override;

    std::map<int, QAction*> actions_;
    QTabWidget* tabs_ = nullptr;
    NumericalPage* numerical_ = nullptr;
    ViewingPage* viewing_ = nullptr;
    RenderingPage* rendering_ = nullptr;
    RunViews views_;
    std::string scenarioPath_ = defaultScenarioPath;
    // The placement file in the user's configuration folder, from the environment at start.
    const std::string placementPath_ =
        configPlacementPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    // The title names the current file once the user loaded, saved or chose one.
    bool pathChosen_ = false;
    // The placed system's history and saved state.
    SystemEditor editor_{bodyList, settings};
    DiagnosticsWindow* diagnostics_ = nullptr;  // owned as a child window
    GuideWindow* guide_ = nullptr;              // owned as a child window, made at its first F1
    BodiesWindow* bodies_ = nullptr;            // owned as a child window
    std::shared_ptr<FrameExport> frameExport_;  // of the current run, once one was chosen
    bool shutDown_ = false;
};

}  // namespace orbyx
