#pragma once

#include <QMainWindow>

#include <map>
#include <memory>
#include <string>

#include "app/page_host.h"
#include "app/run_views.h"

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

// The main window: the File, View and Help menus, the three parameter pages on tabs, and the run
// lifecycle. It reads the placement file when created and writes it at shutdown.
class ControlWindow final : public QMainWindow, private PageHost {
    Q_OBJECT

public:
    ControlWindow();
    ~ControlWindow() override;

    // Runs a menu command or a private command; other ids do nothing.
    void executeCommand(int id);

    // Takes a non-empty command line as the scenario path and queues its load and the view
    // wait, as the entry point does.
    void takeCommandLine(const std::string& text);

    // Ends the run, writes the placement file and hides the window; runs once.
    void shutdown();

    QAction* menuAction(int id) const;
    QTabWidget* tabs() const { return tabs_; }
    NumericalPage* numericalPage() const { return numerical_; }
    ViewingPage* viewingPage() const { return viewing_; }
    RenderingPage* renderingPage() const { return rendering_; }
    const RunViews& views() const { return views_; }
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
    void openScenario();
    void saveScenarioAs();
    void loadScenario();
    void awaitViews();
    void queueLoadAndAwaitViews();
    void showAbout();
    void showDiagnostics();
    void exportFrames();
    void savePictureOfTheView();
    void refreshPages();
    // Empties scenarioPath, shows a file dialog and takes the chosen file as scenarioPath,
    // its folder as the current directory. Returns 1 when a file was chosen.
    int chooseScenarioFile(bool forSaving);

    void closeRun() override;
    void notifyProjectionChanged() override;
    void notifyRenderSettingsChanged() override;

    std::map<int, QAction*> actions_;
    QTabWidget* tabs_ = nullptr;
    NumericalPage* numerical_ = nullptr;
    ViewingPage* viewing_ = nullptr;
    RenderingPage* rendering_ = nullptr;
    RunViews views_;
    DiagnosticsWindow* diagnostics_ = nullptr;  // owned as a child window
    std::shared_ptr<FrameExport> frameExport_;  // of the current run, once one was chosen
    bool shutDown_ = false;
};

}  // namespace orbyx
