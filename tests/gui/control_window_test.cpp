#include <GL/gl.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

#include <sstream>

#include "app/about_box.h"
#include "control_window_fixture.h"
#include "controls/page_fields.h"
#include "desktop/placement_file.h"
#include "model/settings.h"
#include "ui/view_readiness.h"
#include "view3d/render_window.h"
#include "view_waits.h"

namespace orbyx {
namespace {

bool capabilityEnabled(RenderWindow& window, GLenum capability) {
    window.glView()->makeCurrent();
    const bool enabled = glIsEnabled(capability) == GL_TRUE;
    window.glView()->doneCurrent();
    return enabled;
}

GLdouble projectionScaleY(RenderWindow& window) {
    GLdouble matrix[16] = {};
    window.glView()->makeCurrent();
    glGetDoublev(GL_PROJECTION_MATRIX, matrix);
    window.glView()->doneCurrent();
    return matrix[5];
}

std::vector<int> numbersIn(const std::string& text) {
    std::istringstream stream(text);
    std::vector<int> numbers;
    for (int value = 0; stream >> value;) {
        numbers.push_back(value);
    }
    return numbers;
}

TEST_F(ControlWindowTest, StartsWithItsMenusPagesAndNoRun) {
    ControlWindow& window = start();
    EXPECT_EQ(window.windowTitle(), "Orbyx Gravitational Simulation");
    EXPECT_EQ(window.minimumSize(), window.maximumSize());

    struct Item {
        const char* text;
        int id;
        bool enabled;
    };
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
                                    {"E&xit", 40001, true}};
    const std::vector<Item> view = {{"&Diagnostics", cmdViewDiagnostics, true}};
    const std::vector<Item> help = {{"&About", 40033, true}};
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    const std::pair<const char*, std::vector<Item>> expected[] = {
        {"&File", file}, {"&View", view}, {"&Help", help}};
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(menus[m]->text(), expected[m].first);
        const QList<QAction*> items = menus[m]->menu()->actions();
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

    EXPECT_EQ(scenarioPath, "orbyx.orx");
    EXPECT_FALSE(window.views().exist());
    EXPECT_TRUE(messages().empty());
}

TEST_F(ControlWindowTest, AQuotedPathWithSpacesIsLoadedIntoAFreshRun) {
    const fs::path path = copyFixture(folder_.path() / "with space" / "star and planet.orx");
    ControlWindow& window = start('"' + path.string() + '"');

    EXPECT_EQ(scenarioPath, path.string());
    EXPECT_EQ(bodyList.bodyCount, 2);
    EXPECT_TRUE(window.views().exist());
    EXPECT_TRUE(runItemsEnabled());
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

TEST_F(ControlWindowTest, TwoUnquotedWordsAreOnePathThatCannotBeOpened) {
    ControlWindow& window = start("missing.orx second");
    EXPECT_EQ(scenarioPath, "missing.orx second");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Could not open file missing.orx second");
    EXPECT_TRUE(window.views().exist());
    EXPECT_TRUE(runItemsEnabled());
    EXPECT_EQ(bodyList.bodyCount, 0);
}

// Answers as the scripted dialogs do, but runs the event loop while a box is open, as a real
// modal box does.
class ModalScriptedDialogs final : public Dialogs {
public:
    explicit ModalScriptedDialogs(ScriptedDialogs& answers) : answers_(answers) {}
    MessageAnswer messageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons) override {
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

// The load's own message box must not start the view wait before the views exist.
TEST_F(ControlWindowTest, AFailedCommandLineLoadShowsOnlyItsOwnMessage) {
    ModalScriptedDialogs modal(scripted_.dialogs);
    setDialogs(&modal);
    ControlWindow& window = start("missing.orx");
    setDialogs(&scripted_.dialogs);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Could not open file missing.orx");
    EXPECT_TRUE(window.views().exist());
}

TEST_F(ControlWindowTest, NewClosesTheOldViewsBeforeTheNewOnesAppear) {
    ControlWindow& window = startRun();
    RenderWindow* old = window.views().renderWindow();
    settings.timeStep = 0.01;
    settings.fogExponential = 1;
    settings.cameraRotate = -40.0f;

    int readyWhenOldWentAway = -1;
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

    window.executeCommand(cmdFileClose);
    EXPECT_FALSE(window.views().exist());
    EXPECT_TRUE(runItemsGrayed());
    EXPECT_TRUE(itemEnabled(cmdFileNew));
    EXPECT_TRUE(itemEnabled(cmdFileOpen));
    EXPECT_TRUE(messages().empty());
}

TEST_F(ControlWindowTest, OpenThenCancelEmptiesThePathAndSaveReportsIt) {
    ControlWindow& window = startRun();
    RenderWindow* view = window.views().renderWindow();

    window.executeCommand(cmdFileOpen);
    EXPECT_EQ(scenarioPath, "");
    EXPECT_EQ(window.views().renderWindow(), view);
    const std::vector<FileDialogRequest> requests = scripted_.dialogs.fileRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Open a File");
    EXPECT_EQ(requests[0].filterDescription, "Orbyx Files (*.ORX)");
    EXPECT_EQ(requests[0].filterPattern, "*.ORX");
    EXPECT_EQ(requests[0].defaultExtension, "orx");

    window.executeCommand(cmdFileSave);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Could not create file ");
}

// A relative choice still loads after its folder became the current directory.
TEST_F(ControlWindowTest, OpenLoadsTheChosenFileAndMovesToItsFolder) {
    copyFixture(folder_.path() / "other" / "scene.orx");
    ControlWindow& window = start();
    scripted_.dialogs.queueFileChoice("other/scene.orx");
    window.executeCommand(cmdFileOpen);

    EXPECT_EQ(fs::current_path(), folder_.path() / "other");
    EXPECT_EQ(scenarioPath, (folder_.path() / "other" / "scene.orx").string());
    EXPECT_EQ(bodyList.bodyCount, 2);
    EXPECT_TRUE(window.views().exist());
    EXPECT_EQ(editText(window.viewingPage(), 1004), "-60");
    EXPECT_TRUE(messages().empty());
}

TEST_F(ControlWindowTest, SaveAsWritesTheChosenFileAndTheFolderKeepsThePlacementFile) {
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
    EXPECT_TRUE(fs::exists(folder_.path() / "out" / placementFileName));
}

TEST_F(ControlWindowTest, ThreeDroppedFilesLoadOnlyTheFirst) {
    const fs::path first = copyFixture(folder_.path() / "first.orx");
    testing::writeText(folder_.path() / "second.orx", emptyScenario("0.005"));
    testing::writeText(folder_.path() / "third.orx", emptyScenario("0.007"));
    ControlWindow& window = start();
    drop({QUrl::fromLocalFile(QString::fromStdString(first.string())),
          QUrl::fromLocalFile(QString::fromStdString((folder_.path() / "second.orx").string())),
          QUrl::fromLocalFile(QString::fromStdString((folder_.path() / "third.orx").string()))});

    EXPECT_EQ(scenarioPath, first.string());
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
    enter.setAccepted(false);
    QApplication::sendEvent(&window, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// A path over 255 characters is refused whole, from the command line and from a drop:
// the current path and the run stay as they were.
TEST_F(ControlWindowTest, APathOver255CharactersIsRefusedFromTheCommandLineAndADrop) {
    const std::string tooLong = (folder_.path() / std::string(256, 'a')).string() + ".orx";
    const std::string refusal = "The path " + tooLong + " is longer than 255 characters.";
    ControlWindow& window = start(tooLong);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, refusal);
    EXPECT_EQ(scenarioPath, "orbyx.orx");
    EXPECT_FALSE(window.views().exist());

    const fs::path kept = copyFixture(folder_.path() / "kept.orx");
    window.takeCommandLine(kept.string());
    runQueuedCommands();
    ASSERT_EQ(bodyList.bodyCount, 2);
    scripted_.dialogs.clear();
    drop({QUrl::fromLocalFile(QString::fromStdString(tooLong))});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, refusal);
    EXPECT_EQ(scenarioPath, kept.string());
    EXPECT_TRUE(window.views().exist());
    EXPECT_EQ(bodyList.bodyCount, 2);
}

TEST_F(ControlWindowTest, ExitDuringARunClosesTheViewsAndWritesThePlacementFile) {
    ControlWindow& window = startRun();
    QSignalSpy finished(&window, &ControlWindow::finished);
    window.executeCommand(cmdFileExit);

    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(window.views().exist());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.views().run(), nullptr) << "the run was closed";
    ASSERT_EQ(placementValid, 1);
    std::ostringstream expected;
    for (RelaxedAtomic<int>* field : placementFields()) {
        expected << (field == placementFields()[0] ? "" : " ") << field->get();
    }
    expected << "\n";
    EXPECT_EQ(testing::readText(placementFileName), expected.str());

    // The caption's close box after Exit does not run the shutdown again.
    window.close();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(ControlWindowTest, WithoutAFileAndWithoutARunNothingIsWritten) {
    ControlWindow& window = start();
    window.executeCommand(cmdFileExit);
    EXPECT_FALSE(fs::exists(placementFileName));
}

TEST_F(ControlWindowTest, ACompleteFileMovesTheWindowToItsRecordedPlace) {
    testing::writeText(placementFileName, "100 50 0 0 0 0 0 0 0 0 and some words\n");
    ControlWindow& window = start();
    EXPECT_EQ(window.geometry().topLeft(), QPoint(100, 50));
    EXPECT_EQ(placementValid, 1);
}

TEST_F(ControlWindowTest, AShortFileIsIgnoredAndRewrittenAfterARun) {
    testing::writeText(placementFileName, "100 50 1 2 3 4 5 6 7\n");
    ControlWindow& window = start();
    EXPECT_NE(window.geometry().topLeft(), QPoint(100, 50));
    EXPECT_EQ(placementValid, 0);
    window.executeCommand(cmdFileNew);
    ASSERT_TRUE(QTest::qWaitFor([] { return placementValid == 1; }, testing::waitMs));
    window.executeCommand(cmdFileExit);
    EXPECT_EQ(numbersIn(testing::readText(placementFileName)).size(), 10u);
}

// Without a file the first run's view makes the record worth writing.
TEST_F(ControlWindowTest, AFirstRunRecordsTheWindowsForTheNextStart) {
    ControlWindow& window = startRun();
    RenderWindow* view = window.views().renderWindow();
    view->move(130, 140);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return placementValid == 1 && windowPlacement.renderLeft == view->geometry().x(); },
        testing::waitMs));
    const QRect control = window.geometry();
    const QRect render = view->geometry();
    window.executeCommand(cmdFileExit);

    const std::vector<int> numbers = numbersIn(testing::readText(placementFileName));
    ASSERT_EQ(numbers.size(), 10u);
    EXPECT_EQ(numbers[0], control.x());
    EXPECT_EQ(numbers[1], control.y());
    EXPECT_EQ(numbers[2], render.x());
    EXPECT_EQ(numbers[3], render.y());
    EXPECT_EQ(numbers[6], render.width());
    EXPECT_EQ(numbers[7], render.height());
}

TEST_F(ControlWindowTest, AViewLeftOfTheScreenIsRestoredThereAndKeptNegative) {
    testing::writeText(placementFileName, "10 20 -300 40 0 0 400 300 0 0\n");
    ControlWindow& window = startRun();
    RenderWindow* view = window.views().renderWindow();
    EXPECT_EQ(view->size(), QSize(400, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->geometry().topLeft() == QPoint(-300, 40); },
                                testing::waitMs));
    window.executeCommand(cmdFileExit);
    const std::vector<int> numbers = numbersIn(testing::readText(placementFileName));
    ASSERT_EQ(numbers.size(), 10u);
    EXPECT_EQ(numbers[2], -300);
    EXPECT_EQ(numbers[3], 40);
}

TEST_F(ControlWindowTest, ViewsNotReadyInTimeAreReported) {
    ControlWindow& window = startRun();
    viewReadiness.renderWindowReady = 0;
    window.executeCommand(cmdAwaitViews);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "Strange error #1");
    EXPECT_EQ(messages()[0].caption, "Uh oh!");
    EXPECT_EQ(messages()[0].buttons, MessageButtons::Ok);
}

TEST_F(ControlWindowTest, AboutBoxClosesOnlyOnOk) {
    ControlWindow& window = start();
    bool stayedOnEscape = false;
    bool closedOnOk = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        stayedOnEscape = box->isVisible();
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
        closedOnOk = !box->isVisible();
    });
    // A modal box still open by then is not the AboutBox or stayed open on OK: the test fails
    // at once rather than waiting for the ctest time-out.
    QTimer::singleShot(testing::waitMs, &window, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a modal box was still open";
            modal->done(0);
        }
    });
    window.executeCommand(cmdHelpAbout);
    EXPECT_TRUE(stayedOnEscape);
    EXPECT_TRUE(closedOnOk);
}

TEST_F(ControlWindowTest, ConfirmedStarLightingChangeEndsTheRun) {
    ControlWindow& window = startRun();
    RenderingPage* page = window.renderingPage();
    page->checkBox(controlStarsLight)->setChecked(false);
    scripted_.dialogs.queueAnswer(MessageAnswer::Ok);
    QTest::mouseClick(page->button(controlApply), Qt::LeftButton);
    EXPECT_FALSE(window.views().exist());
    EXPECT_TRUE(runItemsGrayed());
    EXPECT_EQ(settings.starsLight, 0);
}

TEST_F(ControlWindowTest, TheViewsTimeStepButtonsWriteTheTimeStepEdit) {
    ControlWindow& window = startRun();
    for (int i = 0; i < 2; ++i) {
        window.views().renderWindow()->executeCommand(cmdIncreaseTimeStep);
    }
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
    EXPECT_GT(projectionScaleY(view), wideScale * 2.0);

    RenderingPage* rendering = window.renderingPage();
    EXPECT_FALSE(capabilityEnabled(view, GL_FOG));
    rendering->checkBox(controlFogExponential)->setChecked(true);
    QTest::mouseClick(rendering->button(controlApply), Qt::LeftButton);
    EXPECT_TRUE(capabilityEnabled(view, GL_FOG));
    QTest::mouseClick(rendering->button(controlDefaults), Qt::LeftButton);
    EXPECT_FALSE(capabilityEnabled(view, GL_FOG));
    EXPECT_TRUE(messages().empty());
}

// Text in every edit stores 0 in every field; a run under those values still draws frames
// and ends, and the scenario file is left as it was.
TEST_F(ControlWindowTest, TextInEveryEditStoresZeroAndTheRunStillEnds) {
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
    for (const auto& [page, edits] : pages) {
        for (const PageEdit& edit : edits) {
            page->edit(edit.id)->setText("text");
        }
        QTest::mouseClick(page->button(controlApply), Qt::LeftButton);
        for (const PageEdit& edit : edits) {
            EXPECT_EQ(fieldText(edit.field), "0") << edit.label;
        }
    }
    EXPECT_TRUE(drawsAdvance(view, 2));

    window.executeCommand(cmdFileClose);
    EXPECT_FALSE(window.views().exist());
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(window.views().run(), nullptr) << "no run, so nothing simulating";
    EXPECT_EQ(testing::readText(path), before);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ControlWindowTest, TabMovesBetweenThePageControls) {
    ControlWindow& window = start();
    QApplication::setActiveWindow(&window);
    QLineEdit* timeStep = window.numericalPage()->edit(1000);
    timeStep->setFocus();
    QTest::keyClick(timeStep, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), window.numericalPage()->edit(1004));
}

}  // namespace
}  // namespace orbyx
