#pragma once

#include <QMainWindow>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/page_host.h"
#include "app/run_views.h"
#include "scenario/scenario_file.h"

class QAction;
class QTabWidget;

namespace orbyx {

class DiagnosticsWindow;
class FrameExport;
class NumericalPage;
class ViewingPage;
class RenderingPage;

inline constexpr const char* viewsNotReadyText = "Strange error #1";
inline constexpr const char* viewsNotReadyCaption = "Uh oh!";
// Asked before anything replaces or ends a system with bodies placed since the last save or
// load; Save, Discard or Cancel.
inline constexpr const char* unsavedChangesQuestion = "Save changes to the system?";

// The main window: the File, View and Help menus, the three parameter pages on tabs, and the
// run lifecycle. It reads the placement file when created and writes it at shutdown. Its title
// names the current file and ends in "*" while bodies placed by hand are unsaved; New, Open,
// a load, Close, Exit and the star-lighting change ask to save them first.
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
    // The current scenario file: the last one loaded or saved, written by Save; Save As and
    // Open empty it when their dialog opens.
    const std::string& scenarioPath() const { return scenarioPath_; }
    // A run is open and bodies were placed in it since it opened or was last saved.
    bool hasUnsavedChanges() const;
    // The Diagnostics window once View > Diagnostics has opened it, else null.
    DiagnosticsWindow* diagnosticsWindow() const { return diagnostics_; }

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
    void showAbout();
    // Opens the user guide, installed with the program or in the source tree, in the desktop's
    // viewer; says where it was looked for when it is in neither place.
    void openUserGuide();
    void showDiagnostics();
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
    // The bodies as they are now count as saved.
    void markSaved();
    void showTitle();

    // File > Close: asks to save unsaved changes, then ends the run. False when cancelled.
    bool closeRun() override;
    void notifyProjectionChanged() override;
    void notifyRenderSettingsChanged() override;

    std::map<int, QAction*> actions_;
    QTabWidget* tabs_ = nullptr;
    NumericalPage* numerical_ = nullptr;
    ViewingPage* viewing_ = nullptr;
    RenderingPage* rendering_ = nullptr;
    RunViews views_;
    std::string scenarioPath_ = defaultScenarioPath;
    // The title names the current file once the user loaded, saved or chose one.
    bool pathChosen_ = false;
    // The body count at the last load, save, New or run end. Bodies are only added while a
    // run is open (placed by hand); the list is emptied or replaced only when a run ends or a
    // file is loaded, and both take a new baseline, so any other count means unsaved bodies.
    int savedBodyCount_ = 0;
    DiagnosticsWindow* diagnostics_ = nullptr;  // owned as a child window
    std::shared_ptr<FrameExport> frameExport_;  // of the current run, once one was chosen
    bool shutDown_ = false;
};

}  // namespace orbyx
