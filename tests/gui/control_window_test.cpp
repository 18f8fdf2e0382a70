/*
 * Exercises the program through ControlWindow: commands, keys, clicks, drops and command lines go
 * in, and the checks read the global settings and bodyList, the views, the files on disk and the
 * messages recorded by the scripted dialogs. A dialog's answer must be queued before the command
 * that asks for it; a file dialog without a queued choice counts as cancelled. Commands take
 * effect before they return, but frames, window moves and the end of a run arrive later and are
 * polled for up to waitMs. Some tests replace the dialogs or the thread launcher to serve events
 * in the middle of an operation.
 */
#include <GL/gl.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "app/about_box.h"
#include "app/guide_window.h"
#include "app/run_views.h"
#include "control_window_fixture.h"
#include "controls/interact_commands.h"
#include "controls/page_fields.h"
#include "desktop/placement_file.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "render_window_fixture.h"
#include "sim/integration_schemes.h"
#include "support/thread_launchers.h"
#include "topdown/interact_window.h"
#include "ui/view_readiness.h"
#include "view3d/render_window.h"
#include "view_waits.h"

namespace orbyx {
namespace {

// GL state belongs to a context, so the view's context is made current for the query and released
// afterwards. The answer therefore shows what has reached this view, not merely what the settings
// hold.
bool capabilityEnabled(RenderWindow& window, GLenum capability) {
    window.glView()->makeCurrent();
    const bool enabled = glIsEnabled(capability) == GL_TRUE;
    window.glView()->doneCurrent();
    return enabled;
}

// OpenGL stores matrices by column, so element 5 is the second row of the second column: the
// vertical scale. In a symmetric perspective it is the cotangent of half the field of view, and a
// narrower angle gives a larger number.
GLdouble projectionScaleY(RenderWindow& window) {
    GLdouble matrix[16] = {};
    window.glView()->makeCurrent();
    glGetDoublev(GL_PROJECTION_MATRIX, matrix);
    window.glView()->doneCurrent();
    return matrix[5];
}

// Reads whole numbers until the first text that is not one: "100 50 and 7" gives 100 and 50. A
// result of ten numbers therefore means that the text begins with ten readable integers; it does
// not show that nothing follows them.
std::vector<int> numbersIn(const std::string& text) {
    std::istringstream stream(text);
    std::vector<int> numbers;
    for (int value = 0; stream >> value;) {
        numbers.push_back(value);
    }
    return numbers;
}

// Splits at line ends and drops them. A newline at the end of the text adds no empty line, so a
// saved header with two bodies gives three lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(ControlWindowTest, StartsWithItsMenusPagesAndNoRun) {
    ControlWindow& window = start();
    EXPECT_EQ(window.windowTitle(), "Orbyx Gravitational Simulation");
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());

    // One expected menu entry. A null text stands for a separator, whose id and enabled state are
    // not compared.
    struct Item {
        const char* text;
        int id;
        bool enabled;
    };
    // Before a run exists, New, Open and Exit are the enabled File items; the others need a run or
    // a file. The literal ids pin the numbers that the menu actions carry, independently of the
    // named command constants.
    const std::vector<Item> file = {{"&New", 40036, true},
                                    {"&Open", 40044, true},
                                    {"Open and &Run", 40043, false},
                                    {"&Close", 40037, false},
                                    {nullptr, 0, false},
                                    {"&Save", 40045, false},
                                    {"Save &As...", 40042, false},
                                    {"&Export Frames...", cmdFileExportFrames, false},
                                    {"Save &Picture...", cmdFileSavePicture, false},
                                    {nullptr, 0, false},
                                    {"&Reset to Start", cmdFileResetToStart, false},
                                    {nullptr, 0, false},
                                    {"E&xit", 40001, true}};
    const std::vector<Item> edit = {{"&Undo", cmdEditUndo, true}, {"&Redo", cmdEditRedo, true}};
    const std::vector<Item> view = {{"&Diagnostics", cmdViewDiagnostics, true}};
    const std::vector<Item> help = {{"&User Guide", 40034, true}, {"&About", 40033, true}};
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 4);
    const std::pair<const char*, std::vector<Item>> expected[] = {
        {"&File", file}, {"&Edit", edit}, {"&View", view}, {"&Help", help}};
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(menus[m]->text(), expected[m].first);
        const QList<QAction*> items = menus[m]->menu()->actions();
        // Stops the test on a different length, because the loop below indexes the expected list
        // with the positions of the actual one.
        ASSERT_EQ(items.size(), qsizetype(expected[m].second.size()));
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item& item = expected[m].second[i];
            if (item.text == nullptr) {
                EXPECT_TRUE(items[i]->isSeparator());
                continue;
            }
            EXPECT_EQ(items[i]->text(), item.text);
            EXPECT_EQ(items[i]->data().toInt(), item.id);
            EXPECT_EQ(items[i]->isEnabled(), item.enabled) << item.text;
        }
    }

    const std::pair<const char*, const char*> tabs[] = {
        {"Orbyx", "Orbyx Numerical Parameters"},
        {"Viewing", "Viewing/Perspective Parameters"},
        {"Rendering", "Sphere Rendering Parameters"}};
    ASSERT_EQ(window.tabs()->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window.tabs()->tabText(i), tabs[i].first);
        EXPECT_EQ(window.tabs()->tabToolTip(i), tabs[i].second);
        const QIcon icon = window.tabs()->tabIcon(i);
        // The second argument is the device pixel ratio: 20 by 20 at ratio 2 asks for 40 by 40
        // pixels. QIcon does not enlarge a pixmap beyond its source, so the second check fails if
        // only a small picture is available.
        EXPECT_EQ(icon.pixmap(QSize(20, 20), 1.0).size(), QSize(20, 20));
        EXPECT_EQ(icon.pixmap(QSize(20, 20), 2.0).size(), QSize(40, 40));
    }
    EXPECT_EQ(window.tabs()->currentWidget(), window.numericalPage());
    EXPECT_TRUE(window.numericalPage()->isVisible());
    EXPECT_FALSE(window.viewingPage()->isVisible());
    window.tabs()->setCurrentIndex(1);
    EXPECT_TRUE(window.viewingPage()->isVisible());
    EXPECT_FALSE(window.numericalPage()->isVisible());
    EXPECT_FALSE(window.renderingPage()->isVisible());

    EXPECT_EQ(window.scenarioPath(), "orbyx.orx");
    EXPECT_FALSE(window.views().exist());
    EXPECT_TRUE(messages().empty());
}

TEST_F(ControlWindowTest, TheMenuShowsTheKeysOfItsItems) {
    ControlWindow& window = start();
    const std::pair<int, const char*> keys[] = {
        {cmdFileNew, "Ctrl+N"},          {cmdFileOpen, "Ctrl+O"}, {cmdFileSave, "Ctrl+S"},
        {cmdFileSaveAs, "Ctrl+Shift+S"}, {cmdFileExit, "Ctrl+Q"}, {cmdHelpGuide, "F1"}};
    for (const auto& [id, key] : keys) {
        EXPECT_EQ(window.menuAction(id)->shortcut().toString(), key) << id;
    }
    // These items have no key, so a shortcut added to one of them shows up here.
    for (int id : {cmdFileOpenAndRun, cmdFileClose, cmdHelpAbout}) {
        EXPECT_TRUE(window.menuAction(id)->shortcut().isEmpty()) << id;
    }
}

// Each key runs its item on the window as the user presses it, with a page edit focused.
TEST_F(ControlWindowTest, TheFileKeysRunTheirItems) {
    const fs::path scenario = copyFixture(folder_.path() / "scene.orx");
    ControlWindow& window = start();
    // The focus sits in a line edit, which handles many editing keys itself; the shortcuts must
    // reach the window all the same.
    QWidget* focused = window.numericalPage()->edit(controlTimeStepEdit);
    focused->setFocus();

    pressKey(focused, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(window.views().exist());

    // The choice is queued first because the dialog is asked and answered while the key press is
    // being handled.
    scripted_.dialogs.queueFileChoice(scenario.string());
    pressKey(focused, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(bodyList.bodyCount, 2);
    EXPECT_EQ(window.scenarioPath(), scenario.string());

    // With the file removed, its return proves that Ctrl+S wrote it. The path is already known, so
    // no choice is queued for this save.
    fs::remove(scenario);
    pressKey(focused, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(fs::exists(scenario));

    const fs::path copy = folder_.path() / "copy.orx";
    scripted_.dialogs.queueFileChoice(copy.string());
    pressKey(focused, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(testing::readText(copy), testing::readText(scenario));

    // The spy must be connected before the key is pressed, since the signal is sent during the key
    // press.
    QSignalSpy finished(&window, &ControlWindow::finished);
    pressKey(focused, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(window.views().exist());
    EXPECT_TRUE(messages().empty());
}

// The File keys work in the views as in the control window: each view is a window of its own.
TEST_F(ControlWindowTest, TheFileKeysWorkFromTheViewsToo) {
    ControlWindow& window = startRun();
    placeBody(window);
    const fs::path saved = folder_.path() / "from-view.orx";
    // A fresh run has no file name, so Save asks for one. Saving also clears the unsaved mark,
    // which is why Ctrl+N and Ctrl+Q below bring up no prompt.
    scripted_.dialogs.queueFileChoice(saved.string());
    pressKey(window.views().interactWindow()->glView(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(fs::exists(saved));

    // QPointer turns null when its object is destroyed. Comparing plain addresses would not prove
    // that the old view went, as the new one might be allocated at the same place.
    const QPointer<RenderWindow> before = window.views().renderWindow();
    pressKey(window.views().renderWindow()->glView(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(window.views().exist());
    EXPECT_TRUE(before.isNull()) << "New closed the old views";
    EXPECT_EQ(bodyList.bodyCount, 0);

    QSignalSpy finished(&window, &ControlWindow::finished);
    pressKey(window.views().interactWindow()->glView(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(messages().empty());
}

// F1 opens the guide in a window of the program's own, from the control window and from a
// view alike: the guide's text with its pictures, both compiled in, and links to its headings
// that scroll there.
TEST_F(ControlWindowTest, F1OpensTheUserGuideWithItsPicturesInAWindowOfItsOwn) {
    ControlWindow& window = startRun();
    pressKey(window.views().renderWindow(), Qt::Key_F1);
    GuideWindow* guide = window.guideWindow();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->windowTitle(), "Orbyx - User Guide");
    const QTextDocument* text = guide->browser()->document();
    EXPECT_TRUE(text->toPlainText().startsWith("Orbyx user guide"));
    int pictures = 0;
    // A picture in a QTextDocument is a character format on a text fragment, so the search goes
    // through the fragments of each block. The picture's name is then resolved through the
    // document itself, as the browser does when painting; a null image means that the picture
    // cannot be found or read.
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat()) {
                const QUrl picture(format.toImageFormat().name());
                EXPECT_FALSE(
                    qvariant_cast<QImage>(text->resource(QTextDocument::ImageResource, picture))
                        .isNull())
                    << picture.toString().toStdString();
                ++pictures;
            }
        }
    }
    // Guards the loop above, which would check nothing at all if the guide contained no pictures.
    EXPECT_GE(pictures, 5);

    QScrollBar* scroll = guide->browser()->verticalScrollBar();
    EXPECT_EQ(scroll->value(), 0);
    // Sends the browser's signal directly, so the test needs no pixel position of a link. The view
    // starts at 0, so a value above 0 shows that the handler scrolled to the heading.
    emit guide->browser()->anchorClicked(QUrl("#troubleshooting"));
    EXPECT_GT(scroll->value(), 0);
    EXPECT_FALSE(guide->showHeading("no-such-heading"));

    // Closing only hides the guide. The next F1 must show the same object again, so the pointer
    // taken above stays usable.
    guide->close();
    pressKey(&window, Qt::Key_F1);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(window.guideWindow(), guide);
    EXPECT_TRUE(messages().empty());
}

// Space presses the button the run's state calls for, in either view; both views follow.
TEST_F(ControlWindowTest, SpaceTogglesRunAndStopInEitherView) {
    ControlWindow& window = start(copyFixture(folder_.path() / "scene.orx").string());
    RenderWindow* render = window.views().renderWindow();
    InteractWindow* interact = window.views().interactWindow();
    // Each pair names the view that receives the key and the button that must be checked
    // afterwards. The order matters, as every press starts from the state left by the one before:
    // Run from the 3D view is ended from the top-down view, and the other way round.
    const std::pair<ViewWindow*, int> presses[] = {
        {render, cmdRun}, {interact, cmdStop}, {interact, cmdRun}, {render, cmdStop}};
    for (const auto& [view, shown] : presses) {
        pressKey(view, Qt::Key_Space);
        for (ViewWindow* each :
             {static_cast<ViewWindow*>(render), static_cast<ViewWindow*>(interact)}) {
            EXPECT_TRUE(each->isButtonChecked(shown)) << each->windowTitle().toStdString();
        }
        // The run's own state is compared as well, so buttons that changed without the run
        // following them would be noticed.
        EXPECT_EQ(window.views().run()->state(),
                  shown == cmdRun ? RunState::Running : RunState::Stopped);
    }
}

// Without bodies the run refuses Run: the pressed view shows Stop again.
TEST_F(ControlWindowTest, SpaceWithoutBodiesLeavesTheRunStopped) {
    ControlWindow& window = startRun();
    InteractWindow* interact = window.views().interactWindow();
    // The key asks for Run, as the run is stopped, but a fresh run has no bodies. The button must
    // not stay on Run after the refusal.
    pressKey(interact, Qt::Key_Space);
    EXPECT_TRUE(interact->isButtonChecked(cmdStop));
    EXPECT_FALSE(interact->isButtonChecked(cmdRun));
    EXPECT_EQ(window.views().run()->state(), RunState::Stopped);
}

// Every road that would end or replace a system with bodies placed since its load asks
// first. Cancel keeps everything (run, views, bodies, lighting, window); Discard goes on
// without saving; Save writes the file, then goes on.
TEST_F(ControlWindowTest, TheSavePromptGuardsEveryRoad) {
    // One way to end or replace the system: how to take it, and how to tell that it was completed.
    // Each road is taken once for each of the three answers, always from a newly loaded scenario
    // with one body added.
    struct Road {
        const char* name;
        std::function<void(ControlWindow&)> take;
        // The road was taken all the way.
        std::function<bool(ControlWindow&)> wentOn;
    };
    const fs::path other = folder_.path() / "other.orx";
    testing::writeText(other, emptyScenario("0.005"));
    // The time step tells the files apart: 0.005 comes from the other file, while the loaded
    // fixture has 0.002. The absence of bodies shows that the old system was replaced and not
    // added to.
    const auto loadedOther = [](ControlWindow& w) {
        return w.views().exist() && settings.timeStep == 0.005 && bodyList.bodyCount == 0;
    };
    const auto ended = [](ControlWindow& w) { return !w.views().exist(); };
    // Leaving the program needs both the views gone and the window hidden; closing the run alone
    // would satisfy only the first.
    const auto exited = [](ControlWindow& w) { return !w.isVisible() && !w.views().exist(); };
    const Road roads[] = {
        {"New", [](ControlWindow& w) { w.executeCommand(cmdFileNew); },
         [](ControlWindow& w) { return w.views().exist() && bodyList.bodyCount == 0; }},
        {"Open",
         [&](ControlWindow& w) {
             scripted_.dialogs.queueFileChoice(other.string());
             w.executeCommand(cmdFileOpen);
         },
         loadedOther},
        {"Close", [](ControlWindow& w) { w.executeCommand(cmdFileClose); }, ended},
        {"Exit", [](ControlWindow& w) { w.executeCommand(cmdFileExit); }, exited},
        {"close box", [](ControlWindow& w) { w.close(); }, exited},
        {"drop",
         [&](ControlWindow&) {
             drop({QUrl::fromLocalFile(QString::fromStdString(other.string()))});
         },
         loadedOther},
    };
    const fs::path scenario = copyFixture(folder_.path() / "scene.orx");
    const std::string loadedText = testing::readText(scenario);
    for (const Road& road : roads) {
        for (MessageAnswer answer :
             {MessageAnswer::Cancel, MessageAnswer::Discard, MessageAnswer::Save}) {
            SCOPED_TRACE(::testing::Message() << road.name << ", answer " << int(answer));
            // The window goes before the process state is reset, in the same order as at the end
            // of a test, so that the next round starts like a fresh program.
            window_.reset();
            resetProcessState();
            // The round that answered Save has written a third body into this file, so its
            // original text is put back before each load.
            testing::writeText(scenario, loadedText);
            ControlWindow& window = start(scenario.string());
            const RenderWindow* view = window.views().renderWindow();
            placeBody(window);
            scripted_.dialogs.clear();
            scripted_.dialogs.queueAnswer(answer);
            road.take(window);

            const std::vector<ScriptedDialogs::Message> asked = messages();
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked.back().text, unsavedChangesQuestion);
            EXPECT_EQ(asked.back().caption, "Orbyx Gravitational Simulation");
            EXPECT_EQ(asked.back().buttons, MessageButtons::SaveDiscardCancel);
            // The same view pointer shows that the run was kept and not rebuilt. Two loaded bodies
            // and the placed one make three, and the change must still count as unsaved so that
            // the next road asks again.
            if (answer == MessageAnswer::Cancel) {
                EXPECT_EQ(window.views().renderWindow(), view);
                EXPECT_EQ(bodyList.bodyCount, 3);
                EXPECT_TRUE(window.hasUnsavedChanges());
                EXPECT_TRUE(window.isVisible());
                EXPECT_EQ(settings.starsLight, 1);
                EXPECT_TRUE(window.renderingPage()->checkBox(controlStarsLight)->isChecked());
                EXPECT_EQ(window.scenarioPath(), scenario.string());
            } else {
                EXPECT_TRUE(road.wentOn(window));
            }
            // The header and three bodies once saved; the loaded two otherwise.
            const std::string saved = testing::readText(scenario);
            EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'),
                      answer == MessageAnswer::Save ? 4 : 3);
        }
    }
}

// Saving from the prompt without a current file name is Save As; cancelling that dialog is
// cancelling the road.
TEST_F(ControlWindowTest, SavingFromThePromptWithoutAFileNameIsSaveAs) {
    ControlWindow& window = start(copyFixture(folder_.path() / "scene.orx").string());
    placeBody(window);
    window.executeCommand(cmdFileSaveAs);  // cancelled: the path is empty now
    ASSERT_EQ(window.scenarioPath(), "");

    // Save is answered but no file name is queued, so the Save As that follows is cancelled. New
    // must then stop as well, or the unsaved body would be lost.
    scripted_.dialogs.queueAnswer(MessageAnswer::Save);
    window.executeCommand(cmdFileNew);
    EXPECT_EQ(scripted_.dialogs.fileRequests().back().title, "Save File As");
    EXPECT_EQ(bodyList.bodyCount, 3) << "a cancelled Save As keeps the system";
    EXPECT_TRUE(window.hasUnsavedChanges());

    const fs::path chosen = folder_.path() / "chosen.orx";
    // Two answers are needed this time: one for the prompt and one for the Save As dialog that it
    // leads to.
    scripted_.dialogs.queueAnswer(MessageAnswer::Save);
    scripted_.dialogs.queueFileChoice(chosen.string());
    window.executeCommand(cmdFileNew);
    const std::string saved = testing::readText(chosen);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 4) << "the header and 3 bodies";
    EXPECT_EQ(bodyList.bodyCount, 0) << "saved, then New went on";
    EXPECT_EQ(window.scenarioPath(), "") << "the new system has no file yet";
}

// The title names the current file and ends in "*" while bodies placed by hand are unsaved;
// running, a run's end and loading are no changes.
TEST_F(ControlWindowTest, TheTitleNamesTheFileAndMarksUnsavedBodies) {
    const QString program = "Orbyx Gravitational Simulation";
    ControlWindow& window = start();
    window.executeCommand(cmdFileNew);
    // A new run has no file yet, so the title is the bare program name without a separator.
    EXPECT_EQ(window.windowTitle(), program);
    placeBody(window);
    EXPECT_EQ(window.windowTitle(), program + "*");

    const fs::path scenario = copyFixture(folder_.path() / "scene.orx");
    // The body placed above is unsaved, so Open first asks about it and then for a file; both
    // answers are queued beforehand.
    scripted_.dialogs.queueAnswer(MessageAnswer::Discard);
    scripted_.dialogs.queueFileChoice(scenario.string());
    window.executeCommand(cmdFileOpen);
    EXPECT_EQ(window.windowTitle(), program + " - scene.orx");

    // Running can move the bodies, but it must not mark the system unsaved. The New that follows
    // would otherwise bring up a second prompt, which the message count at the end would show.
    window.views().renderWindow()->executeCommand(cmdRun);
    window.views().renderWindow()->executeCommand(cmdStop);
    EXPECT_EQ(window.windowTitle(), program + " - scene.orx");
    window.executeCommand(cmdFileNew);  // nothing placed: nothing asked; no file yet
    EXPECT_EQ(window.windowTitle(), program);
    placeBody(window);
    EXPECT_EQ(window.windowTitle(), program + "*");
    scripted_.dialogs.queueFileChoice(scenario.string());
    window.executeCommand(cmdFileSave);  // asks for a name
    EXPECT_EQ(window.windowTitle(), program + " - scene.orx");

    scripted_.dialogs.queueFileChoice((folder_.path() / "copy.orx").string());
    window.executeCommand(cmdFileSaveAs);
    EXPECT_EQ(window.windowTitle(), program + " - copy.orx");
    // Closing the run does not forget the current file, so the title still names it.
    window.executeCommand(cmdFileClose);
    EXPECT_EQ(window.windowTitle(), program + " - copy.orx");
    ASSERT_EQ(messages().size(), 1u) << "only the prompt before Open";
    EXPECT_EQ(messages()[0].text, unsavedChangesQuestion);
}

TEST_F(ControlWindowTest, AQuotedPathWithSpacesIsLoadedIntoAFreshRun) {
    const fs::path path = copyFixture(folder_.path() / "with space" / "star and planet.orx");
    // The quotes are removed and the spaces kept, so the command line gives one path.
    ControlWindow& window = start('"' + path.string() + '"');

    EXPECT_EQ(window.scenarioPath(), path.string());
    EXPECT_EQ(bodyList.bodyCount, 2);
    EXPECT_TRUE(window.views().exist());
    EXPECT_TRUE(runItemsEnabled());
    // Each page numbers its own edits, so the same id means a different field on each page: 1000
    // shows 0.002, -20 and 0.4 on the three pages. The values come from the fixture, which shows
    // that the load reached all three.
    EXPECT_EQ(editText(window.numericalPage(), 1000), "0.002");
    EXPECT_EQ(editText(window.viewingPage(), 1000), "-20");
    EXPECT_EQ(editText(window.viewingPage(), 1004), "-60");
    EXPECT_EQ(editText(window.viewingPage(), 1003), "50");
    EXPECT_EQ(editText(window.viewingPage(), 1002), "0.5");
    EXPECT_EQ(editText(window.viewingPage(), 1001), "40");
    EXPECT_EQ(editText(window.renderingPage(), 1000), "0.4");
    EXPECT_EQ(editText(window.renderingPage(), 1004), "12");
    EXPECT_EQ(editText(window.renderingPage(), 1003), "14");
    EXPECT_FALSE(window.renderingPage()->checkBox(controlSmoothShading)->isChecked());
    EXPECT_TRUE(messages().empty());
}

// The refused file changes nothing: no run opens and the current path stays.
TEST_F(ControlWindowTest, TwoUnquotedWordsAreOnePathThatCannotBeOpened) {
    // Without quotes the whole command line is still taken as one path and is not split at the
    // space, as the full text in the message shows.
    ControlWindow& window = start("missing.orx second");
    EXPECT_EQ(window.scenarioPath(), "orbyx.orx");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Could not open file missing.orx second");
    EXPECT_FALSE(window.views().exist());
    EXPECT_TRUE(runItemsGrayed());
    EXPECT_EQ(bodyList.bodyCount, 0);
}

// Answers as the scripted dialogs do, but runs the event loop while a box is open, as a real
// modal box does.
class ModalScriptedDialogs final : public Dialogs {
public:
    // Keeps only a reference to the scripted dialogs, which must outlive this object. The answers
    // and the recorded messages stay there, so the usual checks still work.
    explicit ModalScriptedDialogs(ScriptedDialogs& answers) : answers_(answers) {}
    MessageAnswer messageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons) override {
        // Events are served before the answer is given, so commands the window has already queued
        // run while the box counts as open. The other dialogs are passed on without this.
        QCoreApplication::processEvents();
        return answers_.messageBox(text, caption, buttons);
    }
    std::optional<std::string> openFile(const FileDialogRequest& request) override {
        return answers_.openFile(request);
    }
    std::optional<std::string> saveFile(const FileDialogRequest& request) override {
        return answers_.saveFile(request);
    }
    std::optional<int> chooseItem(const ItemChoiceRequest& request) override {
        return answers_.chooseItem(request);
    }

private:
    ScriptedDialogs& answers_;
};

// The refusal is shown in a box with the default title and an OK button. The file is read
// before anything changes, so the open run, its bodies (also those placed and not saved), the
// settings, the pages and the current path stay as they were.
TEST_F(ControlWindowTest, AFileThatCannotBeReadLeavesTheOpenRunIntact) {
    const fs::path scenarios = fs::path(ORBYX_FIXTURES_DIR) / "scenario";
    // Three kinds of refusal: a different version, a body line that is cut short, and a file that
    // does not exist. Each is tried by drop and by Open, which gives six rounds.
    const fs::path refused[] = {scenarios / "other_version.orx",
                                scenarios / "truncated_body_line.orx", folder_.path() / "none.orx"};
    const fs::path loaded = copyFixture(folder_.path() / "scene.orx");
    for (bool byDrop : {true, false}) {
        for (const fs::path& file : refused) {
            SCOPED_TRACE(file.string() + (byDrop ? " dropped" : " opened"));
            ControlWindow& window = start(loaded.string());
            // The addresses of the view and the run are kept to show later that the same objects
            // are still there; a run rebuilt with equal contents would not do.
            const RenderWindow* view = window.views().renderWindow();
            const orbyx::Run* run = window.views().run();
            placeBody(window);
            scripted_.dialogs.clear();
            // Discard lets the road go on to the file itself. Nothing is really discarded, because
            // the file is refused afterwards: the placed body and its unsaved mark must survive.
            scripted_.dialogs.queueAnswer(MessageAnswer::Discard);
            if (byDrop) {
                drop({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
            } else {
                scripted_.dialogs.queueFileChoice(file.string());
                window.executeCommand(cmdFileOpen);
            }

            // The order is fixed: first the question about unsaved bodies, then the refusal that
            // names the file.
            ASSERT_EQ(messages().size(), 2u);
            EXPECT_EQ(messages()[0].text, unsavedChangesQuestion);
            EXPECT_NE(messages()[1].text.find(file.string()), std::string::npos)
                << messages()[1].text;
            EXPECT_EQ(messages()[1].caption, "");
            EXPECT_EQ(messages()[1].buttons, MessageButtons::Ok);
            EXPECT_EQ(window.views().renderWindow(), view);
            EXPECT_EQ(window.views().run(), run);
            EXPECT_EQ(bodyList.bodyCount, 3);
            EXPECT_TRUE(window.hasUnsavedChanges());
            EXPECT_EQ(settings.timeStep, 0.002);
            EXPECT_EQ(settings.frameCommand, cmdFrameCm);
            EXPECT_EQ(settings.cameraTranslate, -20.0f);
            EXPECT_EQ(editText(window.numericalPage(), controlTimeStepEdit), "0.002");
            EXPECT_EQ(editText(window.viewingPage(), 1003), "50");
            // Open's dialog has emptied the path, as a cancelled one does.
            EXPECT_EQ(window.scenarioPath(), byDrop ? loaded.string() : "");
        }
    }
}

// The load's own message box must not start the view wait before the views exist.
TEST_F(ControlWindowTest, AFailedCommandLineLoadShowsOnlyItsOwnMessage) {
    ModalScriptedDialogs modal(scripted_.dialogs);
    // Installed before the window starts, so that the box of the failed load serves events. If the
    // view wait ran inside it, it would find no views and add a second message, which the count
    // below would reveal.
    setDialogs(&modal);
    ControlWindow& window = start("missing.orx");
    // The scripted dialogs are put back while the local object still exists, so the global setting
    // is not left pointing at a destroyed one.
    setDialogs(&scripted_.dialogs);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Could not open file missing.orx");
    EXPECT_FALSE(window.views().exist());
}

TEST_F(ControlWindowTest, NewClosesTheOldViewsBeforeTheNewOnesAppear) {
    ControlWindow& window = startRun();
    RenderWindow* old = window.views().renderWindow();
    // These changes separate two groups: New returns the time step and the fog to their defaults,
    // while the camera angle keeps the value given here.
    settings.timeStep = 0.01;
    settings.fogExponential = 1;
    settings.cameraRotate = -40.0f;

    // Starts at -1, a value that readiness does not take here, so a destroyed signal that never
    // came cannot pass for "not ready".
    int readyWhenOldWentAway = -1;
    // Reads the readiness flag at the very moment the old view is destroyed. A 0 there, followed
    // by 1 after the command, shows the order: the old view had gone before a new one reported
    // ready.
    QObject::connect(old, &QObject::destroyed,
                     [&] { readyWhenOldWentAway = viewReadiness.renderWindowReady; });
    window.executeCommand(cmdFileNew);

    EXPECT_EQ(readyWhenOldWentAway, 0);
    EXPECT_TRUE(window.views().exist());
    EXPECT_EQ(viewReadiness.renderWindowReady, 1);
    EXPECT_EQ(settings.timeStep, defaultTimeStep);
    EXPECT_EQ(settings.fogExponential, 0);
    EXPECT_EQ(settings.cameraRotate, -40.0f);
}

TEST_F(ControlWindowTest, CloseWithoutARunOnlyGraysTheRunItems) {
    ControlWindow& window = startRun();
    window.executeCommand(cmdFileClose);
    EXPECT_FALSE(window.views().exist());
    EXPECT_TRUE(runItemsGrayed());

    // The second Close finds no run and must be harmless: the run items stay grayed, New and Open
    // stay enabled, and no message appears.
    window.executeCommand(cmdFileClose);
    EXPECT_FALSE(window.views().exist());
    EXPECT_TRUE(runItemsGrayed());
    EXPECT_TRUE(itemEnabled(cmdFileNew));
    EXPECT_TRUE(itemEnabled(cmdFileOpen));
    EXPECT_TRUE(messages().empty());
}

TEST_F(ControlWindowTest, OpenThenCancelEmptiesThePathAndSaveOpensSaveAs) {
    ControlWindow& window = startRun();
    RenderWindow* view = window.views().renderWindow();

    // No choice is queued, so the dialog is cancelled. This empties the current path but leaves
    // the open run and its view alone.
    window.executeCommand(cmdFileOpen);
    EXPECT_EQ(window.scenarioPath(), "");
    EXPECT_EQ(window.views().renderWindow(), view);
    const std::vector<FileDialogRequest> requests = scripted_.dialogs.fileRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Open a File");
    EXPECT_EQ(requests[0].filterDescription, "Orbyx scenarios");
    EXPECT_EQ(requests[0].filterPattern, "*.orx");
    EXPECT_EQ(requests[0].defaultExtension, "orx");

    // Save without a file name is Save As; cancelled, it writes nothing and says nothing.
    window.executeCommand(cmdFileSave);
    ASSERT_EQ(scripted_.dialogs.fileRequests().size(), 2u);
    EXPECT_EQ(scripted_.dialogs.fileRequests()[1].title, "Save File As");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(window.scenarioPath(), "");

    const fs::path chosen = folder_.path() / "chosen.orx";
    // The same command with a name chosen writes the file and makes it the current one, so a later
    // Save would not need to ask.
    scripted_.dialogs.queueFileChoice(chosen.string());
    window.executeCommand(cmdFileSave);
    EXPECT_TRUE(fs::exists(chosen));
    EXPECT_EQ(window.scenarioPath(), chosen.string());
    EXPECT_TRUE(messages().empty());
}

// A relative choice still loads after its folder became the current directory.
TEST_F(ControlWindowTest, OpenLoadsTheChosenFileAndMovesToItsFolder) {
    copyFixture(folder_.path() / "other" / "scene.orx");
    ControlWindow& window = start();
    // The path must be made absolute before the current directory changes. Looked up again from
    // inside "other", it would mean other/other/scene.orx, which does not exist.
    scripted_.dialogs.queueFileChoice("other/scene.orx");
    window.executeCommand(cmdFileOpen);

    EXPECT_EQ(fs::current_path(), folder_.path() / "other");
    EXPECT_EQ(window.scenarioPath(), (folder_.path() / "other" / "scene.orx").string());
    EXPECT_EQ(bodyList.bodyCount, 2);
    EXPECT_TRUE(window.views().exist());
    EXPECT_EQ(editText(window.viewingPage(), 1004), "-60");
    EXPECT_TRUE(messages().empty());
}

// Open and Save As start in the folder of the current file, also one given relative to the
// current directory; after a cancelled dialog there is no current file and Open starts among
// the examples (the source tree's, for a program run from its build tree).
TEST_F(ControlWindowTest, FileDialogsStartInTheFolderOfTheCurrentFile) {
    copyFixture(folder_.path() / "scenes" / "scene.orx");
    ControlWindow& window = start("scenes/scene.orx");
    ASSERT_EQ(bodyList.bodyCount, 2);
    // Both dialogs are cancelled. Save As still starts in the scenario's folder, but its
    // cancellation empties the path, so the Open right after it has no current file and starts
    // among the examples.
    window.executeCommand(cmdFileSaveAs);
    window.executeCommand(cmdFileOpen);
    const std::vector<FileDialogRequest> requests = scripted_.dialogs.fileRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].title, "Save File As");
    EXPECT_EQ(requests[0].startFolder, (folder_.path() / "scenes").string());
    EXPECT_EQ(requests[1].title, "Open a File");
    // The path is normalised because the comparison is between strings, where a ".." in the
    // configured folder would make the same place look different.
    EXPECT_EQ(requests[1].startFolder, fs::path(ORBYX_EXAMPLES_DIR).lexically_normal().string());

    scripted_.dialogs.queueFileChoice((folder_.path() / "scenes" / "scene.orx").string());
    window.executeCommand(cmdFileOpen);
    // Opens the dialog again just to see where it starts. Requests 0 and 1 were made above and the
    // successful Open was number 2, so this one has index 3.
    window.executeCommand(cmdFileOpen);
    EXPECT_EQ(scripted_.dialogs.fileRequests().at(3).startFolder,
              (folder_.path() / "scenes").string());
}

// The placement file stays in the configuration folder: nothing lands in the folder of a chosen
// file (which is the current directory now), and an old file in the first folder stays as it was.
TEST_F(ControlWindowTest, SaveAsWritesTheChosenFileAndNothingElseInItsFolder) {
    // The bare file name puts this file into the current directory, which is the test's folder at
    // this point and changes to "out" with Save As. The numbers are easily recognised, so a
    // rewrite by Exit would show in the comparison at the end.
    testing::writeText(placementFileName, "10 20 30 40 50 60 70 80 90 100\n");
    fs::create_directories(folder_.path() / "out");
    const fs::path scenario = copyFixture(folder_.path() / "scene.orx");
    ControlWindow& window = start(scenario.string());
    scripted_.dialogs.queueFileChoice((folder_.path() / "out" / "saved.orx").string());
    window.executeCommand(cmdFileSaveAs);

    EXPECT_EQ(scripted_.dialogs.fileRequests().at(0).title, "Save File As");
    EXPECT_TRUE(fs::exists(folder_.path() / "out" / "saved.orx"));
    EXPECT_EQ(fs::current_path(), folder_.path() / "out");
    EXPECT_TRUE(itemEnabled(cmdFileSave));
    window.executeCommand(cmdFileExit);
    EXPECT_FALSE(fs::exists(folder_.path() / "out" / placementFileName));
    EXPECT_EQ(testing::readText(folder_.path() / placementFileName),
              "10 20 30 40 50 60 70 80 90 100\n");
    EXPECT_TRUE(fs::exists(placementPath()));
}

TEST_F(ControlWindowTest, ThreeDroppedFilesLoadOnlyTheFirst) {
    const fs::path first = copyFixture(folder_.path() / "first.orx");
    // The three files differ in their time steps, 0.002, 0.005 and 0.007, so the setting tells
    // which one was loaded. The other two contain no bodies, so the count of 2 also points to the
    // first.
    testing::writeText(folder_.path() / "second.orx", emptyScenario("0.005"));
    testing::writeText(folder_.path() / "third.orx", emptyScenario("0.007"));
    ControlWindow& window = start();
    drop({QUrl::fromLocalFile(QString::fromStdString(first.string())),
          QUrl::fromLocalFile(QString::fromStdString((folder_.path() / "second.orx").string())),
          QUrl::fromLocalFile(QString::fromStdString((folder_.path() / "third.orx").string()))});

    EXPECT_EQ(window.scenarioPath(), first.string());
    EXPECT_EQ(settings.timeStep, 0.002);
    EXPECT_EQ(bodyList.bodyCount, 2);
    EXPECT_TRUE(window.views().exist());
    EXPECT_TRUE(messages().empty());
}

TEST_F(ControlWindowTest, ADropThatIsNotALocalFileIsRefused) {
    ControlWindow& window = start();
    QMimeData data;
    data.setUrls({QUrl("https://example.org/scene.orx")});
    QDragEnterEvent enter(window.rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    // Starts the event off as not accepted, so that an accepted state afterwards could come only
    // from the window.
    enter.setAccepted(false);
    QApplication::sendEvent(&window, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// A path over 255 bytes is refused whole, from the command line and from a drop:
// the current path and the run stay as they were.
TEST_F(ControlWindowTest, APathOver255BytesIsRefusedFromTheCommandLineAndADrop) {
    // The 256 letters alone are already over the limit of 255 bytes; the folder and the extension
    // only add to that.
    const std::string tooLong = (folder_.path() / std::string(256, 'a')).string() + ".orx";
    const std::string refusal = "The path " + tooLong + " is longer than 255 bytes.";
    ControlWindow& window = start(tooLong);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, refusal);
    EXPECT_EQ(window.scenarioPath(), "orbyx.orx");
    EXPECT_FALSE(window.views().exist());

    // The second half needs an open run with a path of its own, to show that the refused drop
    // replaces neither.
    const fs::path kept = copyFixture(folder_.path() / "kept.orx");
    window.takeCommandLine(kept.string());
    runQueuedCommands();
    ASSERT_EQ(bodyList.bodyCount, 2);
    scripted_.dialogs.clear();
    drop({QUrl::fromLocalFile(QString::fromStdString(tooLong))});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, refusal);
    EXPECT_EQ(window.scenarioPath(), kept.string());
    EXPECT_TRUE(window.views().exist());
    EXPECT_EQ(bodyList.bodyCount, 2);
}

TEST_F(ControlWindowTest, ExitDuringARunClosesTheViewsAndWritesThePlacementFile) {
    ControlWindow& window = startRun();
    // Counts the finished signal for the whole test, since closing the window after Exit must not
    // send it a second time.
    QSignalSpy finished(&window, &ControlWindow::finished);
    window.executeCommand(cmdFileExit);

    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(window.views().exist());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.views().run(), nullptr) << "the run was closed";
    ASSERT_EQ(placementValid, 1);
    std::ostringstream expected;
    // Builds the expected line from the same fields in their order: a space between the numbers,
    // none before the first, and a line end after the last.
    for (RelaxedAtomic<int>* field : placementFields()) {
        expected << (field == placementFields()[0] ? "" : " ") << field->get();
    }
    expected << "\n";
    EXPECT_EQ(testing::readText(placementPath()), expected.str());
    EXPECT_FALSE(fs::exists(placementFileName)) << "nothing in the current directory";

    // The caption's close box after Exit does not run the shutdown again.
    window.close();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(ControlWindowTest, WithoutAFileAndWithoutARunNothingIsWritten) {
    ControlWindow& window = start();
    // No run was opened and no placement file was read, so there is no valid record and Exit
    // writes no file, either in the configuration folder or in the current directory.
    window.executeCommand(cmdFileExit);
    EXPECT_FALSE(fs::exists(placementPath()));
    EXPECT_FALSE(fs::exists(placementFileName));
}

TEST_F(ControlWindowTest, ACompleteFileMovesTheWindowToItsRecordedPlace) {
    // Ten numbers make the record complete, and the words after them are ignored. The first two
    // are the left and top of the control window.
    writePlacement("100 50 0 0 0 0 0 0 0 0 and some words\n");
    ControlWindow& window = start();
    EXPECT_EQ(window.geometry().topLeft(), QPoint(100, 50));
    EXPECT_EQ(placementValid, 1);
}

// An older version's file in the current directory is read while the configuration folder has
// none, and left alone: the next exit writes to the configuration folder.
TEST_F(ControlWindowTest, TheCurrentDirectorysFileIsReadOnlyWhileTheConfigurationHasNone) {
    testing::writeText(placementFileName, "120 60 0 0 0 0 0 0 0 0\n");
    ControlWindow& window = start();
    EXPECT_EQ(window.geometry().topLeft(), QPoint(120, 60));
    window.executeCommand(cmdFileExit);
    // Exit has written a full record to the configuration folder, while the file in the current
    // directory keeps its text.
    EXPECT_EQ(numbersIn(testing::readText(placementPath())).size(), 10u);
    EXPECT_EQ(testing::readText(placementFileName), "120 60 0 0 0 0 0 0 0 0\n");
    window_.reset();

    // Now both places have a file. The window must appear at 140, 70 from the configuration folder
    // and not at 120, 60 from the current directory.
    writePlacement("140 70 0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(start().geometry().topLeft(), QPoint(140, 70));
}

TEST_F(ControlWindowTest, AShortFileIsIgnoredAndRewrittenAfterARun) {
    // Nine numbers are one too few. The file is refused as a whole, so not even its readable first
    // two move the window.
    writePlacement("100 50 1 2 3 4 5 6 7\n");
    ControlWindow& window = start();
    EXPECT_NE(window.geometry().topLeft(), QPoint(100, 50));
    EXPECT_EQ(placementValid, 0);
    window.executeCommand(cmdFileNew);
    // The record becomes valid only once a run's view has reported its place, which may take a
    // moment; leaving earlier could find nothing worth writing.
    ASSERT_TRUE(QTest::qWaitFor([] { return placementValid == 1; }, testing::waitMs));
    window.executeCommand(cmdFileExit);
    EXPECT_EQ(numbersIn(testing::readText(placementPath())).size(), 10u);
}

// Without a file the first run's view makes the record worth writing.
TEST_F(ControlWindowTest, AFirstRunRecordsTheWindowsForTheNextStart) {
    ControlWindow& window = startRun();
    RenderWindow* view = window.views().renderWindow();
    view->move(130, 140);
    // A move passes through the window system, so the test waits until the record agrees with
    // where the view really is, rather than with the position asked for.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return placementValid == 1 && windowPlacement.renderLeft == view->geometry().x(); },
        testing::waitMs));
    // The geometries are taken before Exit, which closes the view and would leave the pointer to
    // it unusable.
    const QRect control = window.geometry();
    const QRect render = view->geometry();
    window.executeCommand(cmdFileExit);

    const std::vector<int> numbers = numbersIn(testing::readText(placementPath()));
    ASSERT_EQ(numbers.size(), 10u);
    EXPECT_EQ(numbers[0], control.x());
    EXPECT_EQ(numbers[1], control.y());
    EXPECT_EQ(numbers[2], render.x());
    EXPECT_EQ(numbers[3], render.y());
    EXPECT_EQ(numbers[6], render.width());
    EXPECT_EQ(numbers[7], render.height());
}

TEST_F(ControlWindowTest, AViewLeftOfTheScreenIsRestoredThereAndKeptNegative) {
    // The view is 400 wide at -300, so its right 100 pixels can still be seen on a screen that
    // begins at 0. Such a position must be kept, not moved to the edge.
    writePlacement("10 20 -300 40 0 0 400 300 0 0\n");
    ControlWindow& window = startRun();
    RenderWindow* view = window.views().renderWindow();
    EXPECT_EQ(view->size(), QSize(400, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->geometry().topLeft() == QPoint(-300, 40); },
                                testing::waitMs));
    window.executeCommand(cmdFileExit);
    const std::vector<int> numbers = numbersIn(testing::readText(placementPath()));
    ASSERT_EQ(numbers.size(), 10u);
    EXPECT_EQ(numbers[2], -300);
    EXPECT_EQ(numbers[3], 40);
}

// Placement files with sizes no GL view allocates and positions off every screen: the three
// windows open on the screen and within its size, both views draw, and Exit writes where
// they really were.
TEST_F(ControlWindowTest, AHostilePlacementFileOpensEveryWindowOnTheScreen) {
    // The first file has sizes far beyond a screen, and positions far off it in both directions.
    // The second uses 2147483647, the largest 32-bit int, to which no positive position can be
    // added without overflow, and gives the top-down view an ordinary size at a place off the
    // screen.
    const char* files[] = {
        "100000 -5000 -5000 100000 100000 -5000 32767 32767 20000 20000\n",
        "-5000 100000 100000 -5000 -5000 100000 2147483647 2147483647 400 300\n",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        writePlacement(file);
        ControlWindow& window = start(fixture.string());
        ASSERT_TRUE(window.views().exist());
        RenderWindow& render = *window.views().renderWindow();
        InteractWindow& topDown = *window.views().interactWindow();
        const QRect screen = window.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(window.geometry()));
        EXPECT_TRUE(screen.contains(render.geometry()));
        EXPECT_TRUE(screen.contains(topDown.geometry()));

        // Pixels can be checked only once both views have a working GL context, so the test stops
        // here if one of them does not come up.
        ASSERT_TRUE(glReady(render) && glReady(topDown));
        clickToolbarButton(render, cmdRun);
        // Waits for further draws after Run, so that the frame read back next was drawn at the
        // corrected size and is not an empty first one.
        ASSERT_TRUE(drawsAdvance(render, 2));
        EXPECT_GT(brightPixels(render.glView()->readFrame()), 0);
        ASSERT_TRUE(drawsAdvance(topDown, 2));
        EXPECT_GT(brightPixels(topDown.glView()->readFrame()), 0);

        const QRect control = window.geometry();
        const QRect rendered = render.geometry();
        const QRect placed = topDown.geometry();
        window.executeCommand(cmdFileExit);
        // The order of the file: the positions of the control window, the 3D view and the top-down
        // view, then the sizes of the two views. The control window's size is not recorded.
        const std::vector<int> written = {
            control.x(), control.y(),      rendered.x(),      rendered.y(),   placed.x(),
            placed.y(),  rendered.width(), rendered.height(), placed.width(), placed.height()};
        EXPECT_EQ(numbersIn(testing::readText(placementPath())), written);
        EXPECT_TRUE(messages().empty());
        window_.reset();
    }
}

TEST_F(ControlWindowTest, ViewsNotReadyInTimeAreReported) {
    ControlWindow& window = startRun();
    // Withdraws the readiness of a view that had already come up, so that the wait command reports
    // the failure without a real one.
    viewReadiness.renderWindowReady = 0;
    window.executeCommand(cmdAwaitViews);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Strange error #1");
    EXPECT_EQ(messages()[0].caption, "Uh oh!");
    EXPECT_EQ(messages()[0].buttons, MessageButtons::Ok);
}

// The run stops by itself: both views show Stop, the user is told why once, Run is refused
// from then on, and the bodies stay for Save until the run is closed.
TEST_F(ControlWindowTest, RunThatCannotGoOnStopsWithAMessageAndKeepsItsBodiesUntilClose) {
    const fs::path path = folder_.path() / "pair.orx";
    fs::copy_file(fs::path(ORBYX_FIXTURES_DIR) / "headless" / "coincident_moving_pair.orx", path);
    // Read before the run, because Save below writes to this same path.
    const std::string before = testing::readText(path);
    ControlWindow& window = start(path.string());
    ASSERT_TRUE(window.views().exist());
    RenderWindow& view = *window.views().renderWindow();
    InteractWindow& topDown = *window.views().interactWindow();

    // The classic scheme's steps vanish (Hermite's watchdog stops the same pair).
    settings.integrator = schemeRow("classic");
    clickToolbarButton(view, cmdRun);
    // The run ends on its own some time after the click, so its message is waited for. The count
    // after that shows that it appeared once and not once for each view.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages().empty(); }, testing::waitMs));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              "The time step of body 2 of 2 fell below the precision of the time 0.001; the run "
              "was stopped.");
    EXPECT_EQ(messages()[0].caption, "");
    EXPECT_EQ(messages()[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(view.isButtonChecked(cmdStop));
    EXPECT_TRUE(topDown.isButtonChecked(cmdStop));
    EXPECT_EQ(topDown.statusText(),
              "Simulation stopped - a left click moves the origin of the Fixed frame there");

    // Tries Run again, this time from the other view. Both views must return to Stop without a new
    // message, as the count at the end confirms.
    clickToolbarButton(topDown, cmdRun);
    EXPECT_TRUE(view.isButtonChecked(cmdStop));
    EXPECT_TRUE(topDown.isButtonChecked(cmdStop));
    EXPECT_EQ(window.views().run()->state(), RunState::Stopped);

    // Saved newest first, so the two body lines come back in the other order.
    EXPECT_EQ(bodyList.bodyCount, 2);
    window.executeCommand(cmdFileSave);
    const std::vector<std::string> saved = linesOf(testing::readText(path));
    const std::vector<std::string> loaded = linesOf(before);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1], loaded[2]);
    EXPECT_EQ(saved[2], loaded[1]);
    window.executeCommand(cmdFileClose);
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(messages().size(), 1u);
}

// A system whose start is not finite, or whose next frame would take more steps than a frame
// may, stops at once with its message; no view shows a value that is not a number, and the
// bodies stay until the run is closed.
TEST_F(ControlWindowTest, HostileSystemsStopWithTheirMessageAndNoNumberIsNaN) {
    // Each pair holds a scenario file and the beginning of the message expected for it; the rest
    // of the text is not compared.
    const std::pair<const char*, const char*> cases[] = {
        {"heavy_pair.orx", "The system cannot be run: the attraction of body 1 of 2"},
        {"heavy_star.orx",
         "The steps of the bodies have become too short: the frame after the "
         "time 0 would take more than 100000000 steps."},
    };
    for (const auto& [fixture, message] : cases) {
        SCOPED_TRACE(fixture);
        scripted_.dialogs.clear();
        ControlWindow& window =
            start((fs::path(ORBYX_FIXTURES_DIR) / "headless" / fixture).string());
        RenderWindow& view = *window.views().renderWindow();
        clickToolbarButton(view, cmdRun);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messages().empty(); }, testing::waitMs));
        ASSERT_EQ(messages().size(), 1u);
        // Searching backwards from position 0 tries that position alone, so the result is 0 only
        // if the text begins with the expected words.
        EXPECT_EQ(messages()[0].text.rfind(message, 0), 0u) << messages()[0].text;
        EXPECT_TRUE(view.isButtonChecked(cmdStop));
        // Two intervals give the readout time to refresh at least once after the stop; an earlier
        // check might see the text from before the run.
        QTest::qWait(2 * readoutIntervalMs);
        EXPECT_FALSE(view.readoutText().contains("nan", Qt::CaseInsensitive))
            << view.readoutText().toStdString();
        EXPECT_EQ(bodyList.bodyCount, 2);
        window.executeCommand(cmdFileClose);
        EXPECT_EQ(bodyList.bodyCount, 0);
        window_.reset();
    }
}

// The system refuses the run's SimulationThread: the loaded scenario's RenderWindow is never
// ready, which the view wait reports.
TEST_F(ControlWindowTest, ARefusedWorkerThreadIsReportedAsViewsNotReady) {
    const fs::path path = copyFixture(folder_.path() / "loaded.orx");
    // Must be in place before the window starts, because loading the scenario already launches the
    // simulation thread. It lasts to the end of the test, so the thread is not launched later
    // either.
    const testing::RefusedThreads refused("simulation");
    ControlWindow& window = start(path.string());
    ASSERT_TRUE(window.views().exist());
    EXPECT_FALSE(window.views().ready());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Strange error #1");
    // Closing must also work for a run whose thread never started.
    window.executeCommand(cmdFileClose);
    EXPECT_EQ(bodyList.bodyCount, 0);
}

// Stands in for a message box shown while a view is being created (a pixel format failure):
// creating a RenderThread calls `duringBox` once and serves the GUI's events for a moment, as
// the box's event loop would.
std::function<void()> duringBox;
// Counts the launches of render threads. Opening a run launches one, so the number tells how many
// runs were really built.
int boxesShown = 0;

// A thread launcher that interrupts the creation of a view. Launches with other names go straight
// on to the counting launcher, which keeps track of how many simulation threads are alive at once.
std::thread eventServingLauncher(const std::string& name, std::function<void()> entry) {
    if (name == "render") {
        ++boxesShown;
        if (duringBox) {
            // The function is taken out of the variable before it is called. If it opens another
            // run, the launch nested inside finds the variable empty and does not call it again.
            std::exchange(duringBox, {})();
        }
        // Serves events for about 60 ms on the GUI thread, while the caller is still in the middle
        // of opening its views. Commands queued earlier are delivered here, which is the situation
        // these tests are about.
        QEventLoop loop;
        QTimer::singleShot(60, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return testing::countingLauncher(name, std::move(entry));
}

// Installs the event-serving launcher around the ordinary fixture and clears the counters, which
// are global and would otherwise carry over from an earlier test.
class ServedEventsTest : public ControlWindowTest {
protected:
    void SetUp() override {
        ControlWindowTest::SetUp();
        testing::liveSimulationThreads = 0;
        testing::mostSimulationThreadsAtOnce = 0;
        boxesShown = 0;
        previous_ = setThreadLauncher(eventServingLauncher);
    }
    void TearDown() override {
        // The function can refer to local variables of the test that has just ended, so it is
        // dropped first. The launcher is put back last, after the window and its threads have
        // gone.
        duringBox = {};
        ControlWindowTest::TearDown();
        setThreadLauncher(previous_);
    }
    ThreadLauncher previous_ = nullptr;
};

// A run asked for from inside the box of a run being opened is not built while the first
// still lives, nor is the first ended under it.
TEST_F(ServedEventsTest, ARunAskedForWhileAnotherIsOpenedIsNotBuiltOverIt) {
    {
        // Uses RunViews on its own with callbacks that do nothing, so no command queue of a
        // ControlWindow can postpone the nested calls.
        RunViews views([](double) {}, CameraLink{}, [] {});
        // Both calls arrive while the outer open is still at work. Neither may take effect: a
        // second run would be built over the first, and the close would remove views that are
        // still being created.
        duringBox = [&] {
            views.open();
            views.close();
        };
        views.open();
        EXPECT_TRUE(views.exist());
        EXPECT_TRUE(QTest::qWaitFor([&] { return views.ready(); }, testing::waitMs));
        // One launch shows that the nested open built nothing. The same call made after the first
        // has finished does build a run, which raises the count to 2.
        EXPECT_EQ(boxesShown, 1);
        views.open();
        EXPECT_EQ(boxesShown, 2);
    }
    // Checked after the views have been destroyed, so the highest number covers the whole life of
    // both runs: the first thread had ended before the second began.
    EXPECT_EQ(testing::mostSimulationThreadsAtOnce, 1);
}

// A second load queued (a second drop) while the first load opens its run waits until that
// run is built, then replaces it.
TEST_F(ServedEventsTest, ALoadQueuedWhileARunIsOpenedWaitsForIt) {
    const fs::path path = copyFixture(folder_.path() / "loaded.orx");
    ControlWindow& window = start();
    // Queues the same load again from inside the opening of the first. The event loop in the
    // launcher could deliver it at once, but it has to wait until the first run is complete.
    duringBox = [&] { window.takeCommandLine(path.string()); };
    window.takeCommandLine(path.string());
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxesShown == 2; }, testing::waitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.views().ready(); }, testing::waitMs));
    // Allows time for a further load that should not come; the count must then still be 2.
    QTest::qWait(200);
    EXPECT_EQ(boxesShown, 2);
    EXPECT_EQ(bodyList.bodyCount, 2);
    EXPECT_EQ(testing::mostSimulationThreadsAtOnce, 1);
    EXPECT_TRUE(messages().empty());
    window.executeCommand(cmdFileExit);
}

TEST_F(ControlWindowTest, AboutBoxClosesOnlyOnOk) {
    ControlWindow& window = start();
    bool stayedOnEscape = false;
    bool closedOnOk = false;
    // A modal box still open after the wait is not the AboutBox or stayed open on OK.
    withModalBox([&] { window.executeCommand(cmdHelpAbout); },
                 [&](QWidget* modal) {
                     // The cast gives null for a different box. The assertion then leaves only
                     // this function, and the time limit of the modal helper closes the box and
                     // reports it.
                     auto* box = qobject_cast<AboutBox*>(modal);
                     ASSERT_NE(box, nullptr);
                     // Escape and the close request are tried one after the other, and the box
                     // must still be visible after both; only then is OK pressed.
                     QTest::keyClick(box, Qt::Key_Escape);
                     box->close();
                     stayedOnEscape = box->isVisible();
                     QTest::mouseClick(box->okButton(), Qt::LeftButton);
                     closedOnOk = !box->isVisible();
                 });
    EXPECT_TRUE(stayedOnEscape);
    EXPECT_TRUE(closedOnOk);
}

TEST_F(ControlWindowTest, TheViewsTimeStepButtonsWriteTheTimeStepEdit) {
    ControlWindow& window = startRun();
    for (int i = 0; i < 2; ++i) {
        window.views().renderWindow()->executeCommand(cmdIncreaseTimeStep);
    }
    // The number results from repeated arithmetic, so it is compared within a few units of the
    // last place, while the edit must show the short text exactly.
    EXPECT_DOUBLE_EQ(settings.timeStep, 0.00225);
    EXPECT_EQ(editText(window.numericalPage(), controlTimeStepEdit), "0.00225");
}

TEST_F(ControlWindowTest, PageChangesReachTheView) {
    ControlWindow& window = startRun();
    RenderWindow& view = *window.views().renderWindow();
    ASSERT_TRUE(glReady(view));

    const GLdouble wideScale = projectionScaleY(view);
    window.viewingPage()->edit(1003)->setText("30");
    QTest::mouseClick(window.viewingPage()->button(controlApply), Qt::LeftButton);
    // At 30 degrees the scale is the cotangent of 15 degrees, about 3.73. More than doubling it
    // requires an angle above about 56 degrees before, so a small or missing change cannot pass.
    EXPECT_GT(projectionScaleY(view), wideScale * 2.0);

    RenderingPage* rendering = window.renderingPage();
    EXPECT_FALSE(capabilityEnabled(view, GL_FOG));
    // Ticking the box changes nothing in the view by itself; Apply carries it there. Defaults, in
    // contrast, takes effect at once, as the fog goes off without another Apply.
    rendering->checkBox(controlFogExponential)->setChecked(true);
    QTest::mouseClick(rendering->button(controlApply), Qt::LeftButton);
    EXPECT_TRUE(capabilityEnabled(view, GL_FOG));
    QTest::mouseClick(rendering->button(controlDefaults), Qt::LeftButton);
    EXPECT_FALSE(capabilityEnabled(view, GL_FOG));
    EXPECT_TRUE(messages().empty());
}

// Text in every edit stores 0 in every field; a run under those values still draws frames
// and ends, and the scenario file is left as it was.
// Text in every edit during a run: each page refuses it in one message, every field keeps its
// value, and the run goes on and ends as usual.
TEST_F(ControlWindowTest, TextInEveryEditIsRefusedAndTheRunGoesOn) {
    const fs::path path = copyFixture(folder_.path() / "text.orx");
    const std::string before = testing::readText(path);
    ControlWindow& window = start(path.string());
    RenderWindow& view = *window.views().renderWindow();
    ASSERT_TRUE(glReady(view));
    view.executeCommand(cmdRun);

    const std::pair<ParameterPage*, std::span<const PageEdit>> pages[] = {
        {window.numericalPage(), numericalPageEdits()},
        {window.viewingPage(), viewingPageEdits()},
        {window.renderingPage(), renderingPageEdits()},
    };
    std::size_t refusals = 0;
    for (const auto& [page, edits] : pages) {
        // The fields' texts are noted before anything is typed, so that both the stored value and
        // the edit can be compared with them after the refusal.
        std::vector<std::string> kept;
        for (const PageEdit& edit : edits) {
            kept.push_back(fieldText(edit.field));
            page->edit(edit.id)->setText("text");
        }
        QTest::mouseClick(page->button(controlApply), Qt::LeftButton);
        for (std::size_t i = 0; i < edits.size(); ++i) {
            EXPECT_EQ(fieldText(edits[i].field), kept[i]) << edits[i].label;
            EXPECT_EQ(page->edit(edits[i].id)->text().toStdString(), kept[i]) << edits[i].label;
        }
        // Each page adds exactly one message, however many of its edits are wrong. That message
        // has one line for each edit, so its line ends plus one must equal their number.
        ++refusals;
        ASSERT_EQ(messages().size(), refusals);
        const std::string text = messages().back().text;
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1,
                  edits.size())
            << text;
    }
    // Two further draws show that the run is still delivering frames after the three refusals.
    EXPECT_TRUE(drawsAdvance(view, 2));

    window.executeCommand(cmdFileClose);
    EXPECT_FALSE(window.views().exist());
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(window.views().run(), nullptr) << "no run, so nothing simulating";
    EXPECT_EQ(testing::readText(path), before);
    // No new message since the refusals: the rejected texts did not count as changes, so Close
    // asked nothing.
    EXPECT_EQ(messages().size(), refusals);
}

TEST_F(ControlWindowTest, TabMovesBetweenThePageControls) {
    ControlWindow& window = start();
    // Keyboard focus belongs to the active window, so without this the Tab key might not move it.
    QApplication::setActiveWindow(&window);
    QLineEdit* timeStep = window.numericalPage()->edit(1000);
    timeStep->setFocus();
    QTest::keyClick(timeStep, Qt::Key_Tab);
    // The order follows the layout of the page and not the ids: after 1000 comes 1004.
    EXPECT_EQ(window.focusWidget(), window.numericalPage()->edit(1004));
}

}  // namespace
}  // namespace orbyx
