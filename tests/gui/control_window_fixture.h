#pragma once

#include <QApplication>
#include <QDialog>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/control_commands.h"
#include "app/control_window.h"
#include "app/parameter_pages.h"
#include "desktop/placement_file.h"
#include "desktop/window_placement.h"
#include "platform/scripted_dialogs.h"
#include "scenario/scenario_file.h"
#include "support/model_fixture.h"
#include "support/polling.h"
#include "support/temp_folder.h"
#include "topdown/interact_window.h"

namespace orbyx {

namespace fs = std::filesystem;

inline const fs::path fixture = fs::path(ORBYX_FIXTURES_DIR) / "app" / "star_and_planet.orx";

// A scenario without bodies that differs from the fixture in its time step.
inline std::string emptyScenario(const char* timeStep) {
    return std::string("2.0.002 ") + timeStep + " 0 0 0 0 40005 -15 -85 70 0.1 50 0.5 10 10 1 1\n";
}

// Each test runs in a fresh current directory with fresh process state.
class ControlWindowTest : public testing::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        resetWindowPlacement();
        ASSERT_FALSE(folder_.path().empty());
        previousFolder_ = fs::current_path();
        fs::current_path(folder_.path());
        const char* config = std::getenv("XDG_CONFIG_HOME");
        previousConfig_ = config != nullptr ? config : "";
        setenv("XDG_CONFIG_HOME", (folder_.path() / "config").c_str(), 1);
    }

    void TearDown() override {
        window_.reset();
        fs::current_path(previousFolder_);
        setenv("XDG_CONFIG_HOME", previousConfig_.c_str(), 1);
        resetWindowPlacement();
        ModelTest::TearDown();
    }

    // Creates and shows the ControlWindow as the entry point does and lets the commands
    // that the command line queued run.
    ControlWindow& start(const std::string& commandLine = "") {
        window_ = std::make_unique<ControlWindow>();
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->takeCommandLine(commandLine);
        runQueuedCommands();
        return *window_;
    }

    // Starts the ControlWindow and opens a fresh run with File > New; a run without its
    // views fails the test.
    ControlWindow& startRun() {
        ControlWindow& window = start();
        window.executeCommand(cmdFileNew);
        [&] { ASSERT_TRUE(window.views().exist()); }();
        return window;
    }

    static void runQueuedCommands() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Where the window keeps its placement file: under this test's XDG_CONFIG_HOME.
    fs::path placementPath() const {
        return folder_.path() / "config" / "orbyx" / placementFileName;
    }

    // Puts text into the placement file of the configuration folder, as an earlier run left it.
    void writePlacement(const std::string& text) const {
        fs::create_directories(placementPath().parent_path());
        testing::writeText(placementPath(), text);
    }

    bool itemEnabled(int id) const { return window_->menuAction(id)->isEnabled(); }
    bool runItemsEnabled() const {
        return itemEnabled(cmdFileSave) && itemEnabled(cmdFileSaveAs) && itemEnabled(cmdFileClose);
    }
    bool runItemsGrayed() const {
        return !itemEnabled(cmdFileSave) && !itemEnabled(cmdFileSaveAs) &&
               !itemEnabled(cmdFileClose);
    }

    QString editText(ParameterPage* page, int id) const { return page->edit(id)->text(); }

    // Places one body by a left click in the middle of the top-down view (Unassisted, as a
    // fresh run starts); fails the test when no body was placed.
    static void placeBody(ControlWindow& window) {
        InteractWindow* interact = window.views().interactWindow();
        ASSERT_NE(interact, nullptr);
        const int before = bodyList.bodyCount;
        QTest::mouseClick(interact->glView(), Qt::LeftButton, {},
                          interact->glView()->rect().center());
        ASSERT_EQ(bodyList.bodyCount, before + 1);
    }

    // A key pressed in `target`, with its window the active one, as the user presses it.
    static void pressKey(QWidget* target, Qt::Key key,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QApplication::setActiveWindow(target->window());
        QTest::keyClick(target, key, modifiers);
    }

    std::vector<ScriptedDialogs::Message> messages() const { return scripted_.dialogs.messages(); }

    fs::path copyFixture(const fs::path& to) const {
        fs::create_directories(to.parent_path());
        fs::copy_file(fixture, to);
        return to;
    }

    // Runs `open`, which shows a modal box, and has `answer` act on the box once it is up. A
    // modal box still open after the wait fails the test at once and is closed, rather than
    // leaving the test to the ctest time-out.
    void withModalBox(const std::function<void()>& open,
                      const std::function<void(QWidget* box)>& answer) {
        QTimer::singleShot(0, [&] { answer(QApplication::activeModalWidget()); });
        QTimer::singleShot(testing::waitMs, qApp, [] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a modal box was still open";
                modal->done(0);
            }
        });
        open();
    }

    void drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        const QPoint centre = window_->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &dropped);
        runQueuedCommands();
    }

    testing::TempFolder folder_{"orbyx-app"};
    fs::path previousFolder_;
    std::string previousConfig_;
    ScopedScriptedDialogs scripted_;
    std::unique_ptr<ControlWindow> window_;
};

}  // namespace orbyx
