#pragma once

#include <QMainWindow>

#include <map>
#include <string>

#include "app/page_host.h"
#include "app/run_views.h"
#include "scenario/scenario_file.h"

class QAction;
class QTabWidget;

namespace orbyx {

class NumericalPage;
class ViewingPage;
class RenderingPage;

inline constexpr const char* viewsNotReadyText = "Strange error #1";
inline constexpr const char* viewsNotReadyCaption = "Uh oh!";

// The main window: the File and Help menus, the three parameter pages on tabs, and the run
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
    // The current scenario file: read by Open and the loads, written by Save and Save As.
    const std::string& scenarioPath() const { return scenarioPath_; }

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
    bool saveScenario();
    void saveScenarioAs();
    void loadScenario();
    void awaitViews();
    void queueLoadAndAwaitViews();
    void showAbout();
    // Opens the user guide, installed with the program or in the source tree, in the desktop's
    // viewer; says where it was looked for when it is in neither place.
    void openUserGuide();
    void refreshPages();
    // Stores path as the scenario path; a path that is too long is refused with a message,
    // leaving the path as it was.
    bool takeScenarioPath(const std::string& path);
    // Empties the scenario path, shows a file dialog and takes the chosen file as the path,
    // its folder as the current directory. True when a file was chosen.
    bool chooseScenarioFile(bool forSaving);

    void closeRun() override;
    void notifyProjectionChanged() override;
    void notifyRenderSettingsChanged() override;

    std::map<int, QAction*> actions_;
    QTabWidget* tabs_ = nullptr;
    NumericalPage* numerical_ = nullptr;
    ViewingPage* viewing_ = nullptr;
    RenderingPage* rendering_ = nullptr;
    RunViews views_;
    std::string scenarioPath_ = defaultScenarioPath;
    bool shutDown_ = false;
};

}  // namespace orbyx
