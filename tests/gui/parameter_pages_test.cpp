/*
 * Drives the numerical, viewing and rendering settings pages as a user would: tests fill edits,
 * set boxes and lists, then click Apply or Defaults. They check what reaches the global settings,
 * what the page shows afterwards, and which messages were raised. The host handed to a page stands
 * in for the window, recording star lighting requests and counting notifications, while scripted
 * dialogs give the queued answers. Edits are found by number, and a number names a different field
 * on each page: 1000 is the time step, the camera translation or the maximum radius. A setting
 * written directly by a test shows on a page only after refresh().
 */
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "app/parameter_pages.h"
#include "model/settings.h"
#include "platform/scripted_dialogs.h"
#include "support/model_fixture.h"
#include "ui/fast_drawing_probe.h"
#include "ui/sphere_impostors.h"

namespace orbyx {
namespace {

// Records what the pages ask of their window: every star lighting it is asked to make.
struct RecordingHost final : PageHost {
    bool closeRun() override { return closes; }
    bool changeStarsLight(int wanted) override {
        starsLightWanted.push_back(wanted);
        if (closes) {
            settings.starsLight = wanted;
        }
        return closes;
    }
    // Both notifications are counted, not flagged, so a page that notified twice for one press
    // would be caught.
    void notifyProjectionChanged() override { ++projectionNotes; }
    void notifyRenderSettingsChanged() override { ++renderSettingsNotes; }

    // False: the window keeps the old star lighting.
    bool closes = true;
    // In the order asked; still empty when the user cancels the page's own question.
    std::vector<int> starsLightWanted;
    int projectionNotes = 0;
    int renderSettingsNotes = 0;
};

// Googletest builds this fixture anew for each test, so the host's counters start at 0 and no
// recorded requests carry over.
class ParameterPages : public testing::ModelTest {
protected:
    // Replaces the whole text of the edit. Nothing reaches the settings until the page is applied.
    void type(ParameterPage& page, int id, const char* text) {
        page.edit(id)->setText(QString::fromLatin1(text));
    }
    // Goes through the button's mouse handling, so a disabled button would leave the page
    // unchanged.
    void press(ParameterPage& page, int id) { QTest::mouseClick(page.button(id), Qt::LeftButton); }
    // Messages add up over a test until the dialogs are cleared, so a count covers earlier presses
    // too.
    std::vector<ScriptedDialogs::Message> messages() const { return scripted_.dialogs.messages(); }
    // Must come before the press that raises the question, because the question is answered while
    // that press is being handled.
    void answerNext(MessageAnswer answer) { scripted_.dialogs.queueAnswer(answer); }

    // Pages are locals of the test bodies, so they are gone before the host they refer to.
    RecordingHost host_;
    ScopedScriptedDialogs scripted_;
};

// Trailing letters are dropped, so "12abc" stores 12, and an empty softening edit ends as the
// default without a message. Defaults needs no Apply: it changes both the settings and the edits.
TEST_F(ParameterPages, ApplyStoresTypedValuesAndDefaultsShowThemAtOnce) {
    NumericalPage page(host_);
    page.show();
    type(page, 1000, "1e-4");
    type(page, 1004, "0.5");
    type(page, 1003, "");
    type(page, 1002, "12abc");
    press(page, controlApply);
    EXPECT_EQ(settings.timeStep, 1e-4);
    EXPECT_EQ(settings.accuracy, 0.5);
    EXPECT_EQ(settings.softening, defaultSoftening);
    EXPECT_EQ(settings.ringCount, 12);

    press(page, controlDefaults);
    EXPECT_EQ(page.edit(1000)->text(), "0.001");
    EXPECT_EQ(page.edit(1004)->text(), "0.01");
    EXPECT_EQ(page.edit(1003)->text(), "0.05");
    EXPECT_EQ(page.edit(1002)->text(), "10");
    EXPECT_EQ(settings.timeStep, defaultTimeStep);
    EXPECT_EQ(settings.accuracy, defaultAccuracy);
    EXPECT_EQ(settings.ringCount, defaultRingCount);
    // Neither counter ever goes down, so a sum of 0 proves that this page told the window nothing.
    EXPECT_EQ(host_.projectionNotes + host_.renderSettingsNotes, 0);
    EXPECT_TRUE(messages().empty());
}

// The integrator is chosen from the table's labels; Apply stores the row, Defaults the first.
TEST_F(ParameterPages, TheIntegratorListShowsEverySchemeAndStoresTheChosenOne) {
    NumericalPage page(host_);
    page.show();
    QComboBox* list = page.choice(controlIntegratorChoice);
    ASSERT_NE(list, nullptr);
    // Stops the test here if rows are missing, before they are read by index.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "Classic");
    EXPECT_EQ(list->itemText(1), "Hermite");
    EXPECT_EQ(list->currentIndex(), defaultIntegrator);
    EXPECT_TRUE(list->isVisible());

    list->setCurrentIndex(1);
    EXPECT_EQ(settings.integrator, defaultIntegrator);  // only on Apply
    press(page, controlApply);
    EXPECT_EQ(settings.integrator, 1);
    // Changes the setting behind the page's back; refresh() must bring the list from row 1 to row
    // 0.
    settings.integrator = 0;
    page.refresh();
    EXPECT_EQ(list->currentIndex(), 0);
    // Leaves an unapplied choice in the list, so Defaults has to reset the widget as well as the
    // setting.
    list->setCurrentIndex(1);
    press(page, controlDefaults);
    EXPECT_EQ(settings.integrator, defaultIntegrator);
    EXPECT_EQ(list->currentIndex(), defaultIntegrator);
    EXPECT_TRUE(messages().empty());
}

// Merging on contact is a check box with its distance beside the energy warning level; Apply
// stores all three, Defaults puts merging off again and shows the defaults.
TEST_F(ParameterPages, MergeOnContactAndTheEnergyWarningAreStoredOnApply) {
    NumericalPage page(host_);
    page.show();
    QCheckBox* merge = page.check(controlMergeOnContact);
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->text(), "Merge on contact");
    EXPECT_TRUE(merge->isVisible());
    EXPECT_FALSE(merge->isChecked());
    merge->setChecked(true);
    type(page, controlMergeDistanceEdit, "2500");
    // Zero is a valid warning level, whereas the merge distance below refuses it.
    type(page, controlEnergyWarningEdit, "0");
    EXPECT_EQ(settings.mergeOnContact, 0);  // only on Apply
    press(page, controlApply);
    EXPECT_EQ(settings.mergeOnContact, 1);
    EXPECT_EQ(settings.mergeDistance, 2500.0);
    EXPECT_EQ(settings.energyWarning, 0.0);

    type(page, controlMergeDistanceEdit, "0");
    press(page, controlApply);
    EXPECT_EQ(settings.mergeDistance, 2500.0);
    // The count also covers the first Apply, so it shows that 2500 and 0 were accepted there
    // without a message.
    ASSERT_EQ(messages().size(), 1u);

    press(page, controlDefaults);
    EXPECT_FALSE(merge->isChecked());
    EXPECT_EQ(settings.mergeOnContact, defaultMergeOnContact);
    EXPECT_EQ(page.edit(controlMergeDistanceEdit)->text(), "5000");
    EXPECT_EQ(page.edit(controlEnergyWarningEdit)->text(), "0.01");
}

// The page says how many bodies a ring may have; Apply stores a larger count as that and
// shows it, and every edit then shows what its field holds.
TEST_F(ParameterPages, ARingCountAboveTheBoundIsStoredAndShownAsTheBound) {
    NumericalPage page(host_);
    page.show();
    const QString note = "At most 10000 bodies in one ring.";
    bool noteShown = false;
    // The note is looked up by its text among all labels. It must also be visible, which requires
    // the page itself to be shown.
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        noteShown = noteShown || (label->text() == note && label->isVisible());
    }
    EXPECT_TRUE(noteShown);
    EXPECT_EQ(page.edit(1002)->toolTip(), note);

    // The number is read up to the letters and written back in the page's own format: "2e-3abc"
    // becomes 0.002.
    type(page, 1000, "2e-3abc");
    // Too large a count is lowered to 10000 silently, unlike the out of range values that other
    // fields refuse with a message.
    type(page, 1002, "100000000");
    press(page, controlApply);
    EXPECT_EQ(settings.ringCount, 10000);
    EXPECT_EQ(page.edit(1002)->text(), "10000");
    EXPECT_EQ(page.edit(1000)->text(), "0.002");
    EXPECT_EQ(settings.timeStep, 2e-3);
    EXPECT_TRUE(messages().empty());

    // A count within the bound is stored as typed, also after an earlier one was lowered.
    type(page, 1002, "250");
    press(page, controlApply);
    EXPECT_EQ(settings.ringCount, 250);
}

// Reading stops at the first character that cannot continue a whole number, so "2.5" stops at the
// point and gives 2. The edit is then rewritten with the stored value. On this page 1004 is the
// slice count.
TEST_F(ParameterPages, IntegerEditsTakeTheLeadingDigits) {
    RenderingPage page(host_);
    page.show();
    const std::pair<const char*, int> cases[] = {{"12abc", 12}, {"2.5", 2}};
    for (const auto& [text, slices] : cases) {
        type(page, 1004, text);
        press(page, controlApply);
        EXPECT_EQ(settings.slices, slices) << text;
        EXPECT_EQ(page.edit(1004)->text(), QString::number(slices)) << text;
    }
}

// One Apply of values typed on each page: the values in range are stored; one message names
// every refused field with its range; every edit shows what its field holds, the refused ones
// their old values (never 0 for letters).
TEST_F(ParameterPages, ApplyRefusesValuesOutsideTheirRangeInOneMessage) {
    NumericalPage numerical(host_);
    ViewingPage viewing(host_);
    RenderingPage rendering(host_);
    // Each case is one Apply. In the first, 0.002 and "4 threads" are stored as 0.002 and 4, while
    // "abc" and "-1e12" are refused: the message has one line for each, and their edits return to
    // 0.01 and 0.05.
    const struct {
        ParameterPage* page;
        std::vector<std::pair<int, const char*>> typed;
        std::vector<std::pair<int, const char*>> shown;
        const char* message;  // none: nothing refused
    } cases[] = {
        {&numerical,
         {{1000, "0.002"}, {1004, "abc"}, {1003, "-1e12"}, {1001, "4 threads"}},
         {{1000, "0.002"}, {1004, "0.01"}, {1003, "0.05"}, {1001, "4"}},
         "Accuracy must be a number above 0; \"abc\" was not applied.\n"
         "Softening must be a number of 0 or more; \"-1e12\" was not applied."},
        {&viewing,
         {{1003, "0"}, {1005, "30fps"}},
         {{1003, "70"}, {1005, "30"}},
         "Field of view angle must be a number above 0 and below 180; \"0\" was not applied."},
        {&rendering,
         {{1003, "-5"}, {1004, "16"}},
         {{1003, "10"}, {1004, "16"}},
         "Stacks must be a whole number from 1 to 1000; \"-5\" was not applied."},
        {&rendering, {{1002, "0.05"}}, {{1002, "0.05"}}, nullptr},
    };
    for (const auto& c : cases) {
        // Without this the messages of earlier cases would still be counted, and the second
        // refusal would find two instead of one.
        scripted_.dialogs.clear();
        c.page->show();
        for (const auto& [id, text] : c.typed) {
            type(*c.page, id, text);
        }
        press(*c.page, controlApply);
        for (const auto& [id, text] : c.shown) {
            EXPECT_EQ(c.page->edit(id)->text(), text) << id;
        }
        if (c.message != nullptr) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, c.message);
        } else {
            EXPECT_TRUE(messages().empty());
        }
        c.page->hide();
    }
    // The pages share one settings object and nothing resets it between cases, so the outcome of
    // all four is checked together here.
    EXPECT_EQ(settings.timeStep, 0.002);
    EXPECT_EQ(settings.accuracy, defaultAccuracy);
    EXPECT_EQ(settings.softening, defaultSoftening);
    EXPECT_EQ(settings.threads, 4);
    EXPECT_EQ(settings.fieldOfView, defaultFieldOfView);
    EXPECT_EQ(settings.frameRateLimit, 30);
    EXPECT_EQ(settings.stacks, defaultStacks);
    EXPECT_EQ(settings.slices, 16);
    // The f suffix matters: 0.05 has no exact binary form, so a float holding it does not equal
    // the double 0.05.
    EXPECT_EQ(settings.fogDensity, 0.05f);
}

// The window is told once per press, not once per changed field: two edits and one Apply give 1,
// and Defaults makes it 2.
TEST_F(ParameterPages, ViewingChangesReachTheProjection) {
    ViewingPage page(host_);
    page.show();
    type(page, 1000, "-20.5");
    type(page, 1001, "80");
    press(page, controlApply);
    EXPECT_EQ(settings.cameraTranslate, -20.5f);
    EXPECT_EQ(settings.farPlane, 80.0);
    EXPECT_EQ(host_.projectionNotes, 1);

    press(page, controlDefaults);
    EXPECT_EQ(settings.cameraTranslate, defaultCameraTranslate);
    EXPECT_EQ(page.edit(1000)->text(), "-15");
    EXPECT_EQ(page.edit(1001)->text(), "50");
    EXPECT_EQ(host_.projectionNotes, 2);
    EXPECT_EQ(host_.renderSettingsNotes, 0);
}

// Enter (either key) in any edit applies its page, as Apply does, notification included.
TEST_F(ParameterPages, EnterInAnEditAppliesItsPage) {
    for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        // Puts the settings back, so the second key cannot pass on values stored by the first.
        resetProcessState();
        // The host belongs to the fixture and keeps counting across both keys, so each pass
        // compares with its own starting count.
        const int notesBefore = host_.projectionNotes;
        ViewingPage page(host_);
        page.show();
        type(page, 1000, "-20.5");
        type(page, 1001, "80");
        // The key goes to an edit that was not changed, which shows that Enter applies the whole
        // page and not just the field it is pressed in.
        QTest::keyClick(page.edit(1003), enter);
        EXPECT_EQ(settings.cameraTranslate, -20.5f) << enter;
        EXPECT_EQ(settings.farPlane, 80.0) << enter;
        EXPECT_EQ(host_.projectionNotes, notesBefore + 1) << enter;
    }
    NumericalPage numerical(host_);
    numerical.show();
    type(numerical, 1000, "1e-4");
    QTest::keyClick(numerical.edit(1000), Qt::Key_Return);
    EXPECT_EQ(settings.timeStep, 1e-4);
}

// Cancel drops the lighting change alone: the radius 0.25 and the shading box from the same Apply
// are still stored, and the window still hears of them once.
TEST_F(ParameterPages, CancellingTheStarLightingChangeKeepsTheRunButNotTheOtherEdits) {
    RenderingPage page(host_);
    page.show();
    type(page, 1000, "0.25");
    page.checkBox(controlSmoothShading)->setChecked(false);
    page.checkBox(controlStarsLight)->setChecked(false);
    answerNext(MessageAnswer::Cancel);
    press(page, controlApply);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, "This change will kill a running simulation");
    EXPECT_EQ(messages()[0].caption, "Confirm");
    EXPECT_EQ(messages()[0].buttons, MessageButtons::OkCancel);
    EXPECT_TRUE(page.checkBox(controlStarsLight)->isChecked());
    EXPECT_EQ(settings.starsLight, 1);
    // The page asks the user first and turns to the window only after an Ok.
    EXPECT_TRUE(host_.starsLightWanted.empty());
    EXPECT_EQ(settings.maxRadius, 0.25);
    EXPECT_EQ(settings.smoothShading, 0);
    EXPECT_EQ(host_.renderSettingsNotes, 1);
}

TEST_F(ParameterPages, ConfirmingTheStarLightingChangeHasTheWindowMakeIt) {
    RenderingPage page(host_);
    page.show();
    page.checkBox(controlStarsLight)->setChecked(false);
    answerNext(MessageAnswer::Ok);
    press(page, controlApply);
    // The window is passed the wanted value, 0, and the setting changes through its reply rather
    // than before it.
    EXPECT_EQ(host_.starsLightWanted, std::vector<int>{0});
    EXPECT_EQ(settings.starsLight, 0);
    EXPECT_FALSE(page.checkBox(controlStarsLight)->isChecked());

    // Applying again with the box as it is asks nothing.
    press(page, controlApply);
    EXPECT_EQ(messages().size(), 1u);
    // Every Apply notifies the window, even one that changes nothing.
    EXPECT_EQ(host_.renderSettingsNotes, 2);
}

// A change the window refuses keeps the old star lighting, from Apply and from Defaults, and
// the box shows it.
TEST_F(ParameterPages, AKeptRunKeepsTheStarLighting) {
    RenderingPage page(host_);
    page.show();
    // The user agrees to the question but the window then declines.
    host_.closes = false;
    page.checkBox(controlStarsLight)->setChecked(false);
    answerNext(MessageAnswer::Ok);
    press(page, controlApply);
    EXPECT_EQ(host_.starsLightWanted, std::vector<int>{0});
    EXPECT_EQ(settings.starsLight, 1);
    EXPECT_TRUE(page.checkBox(controlStarsLight)->isChecked());

    // The default is lit, so Defaults has a change to ask for only when it starts from 0.
    settings.starsLight = 0;
    page.refresh();
    answerNext(MessageAnswer::Ok);
    press(page, controlDefaults);
    EXPECT_EQ(settings.starsLight, 0);
    EXPECT_FALSE(page.checkBox(controlStarsLight)->isChecked());
    // One request came from Apply and one from Defaults; both reached the window although it
    // refused them.
    EXPECT_EQ(host_.starsLightWanted.size(), 2u);
}

// With the stars already lighting, Defaults restores the fog silently. The question appears only
// when star lighting itself would have to change.
TEST_F(ParameterPages, RenderingDefaultsAskOnlyWhenStarsDoNotLight) {
    RenderingPage page(host_);
    page.show();
    settings.fogExponential = 1;
    settings.fogDensity = 0.5f;
    page.refresh();
    EXPECT_TRUE(page.checkBox(controlFogExponential)->isChecked());

    press(page, controlDefaults);
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(page.checkBox(controlFogExponential)->isChecked());
    EXPECT_EQ(settings.fogExponential, 0);
    EXPECT_EQ(page.edit(1002)->text(), "0.02");
    EXPECT_EQ(settings.fogDensity, 0.02f);
    EXPECT_EQ(host_.renderSettingsNotes, 1);

    struct Case {
        MessageAnswer answer;
        int starsLight;
        std::size_t closes;
    };
    // Cancel leaves star lighting at 0 and never reaches the window; Ok sets it to 1 with one
    // request. Smooth shading returns to its default either way.
    for (const Case& c : {Case{MessageAnswer::Cancel, 0, 0}, Case{MessageAnswer::Ok, 1, 1}}) {
        // Written without refresh(), so in the first pass the box still shows lit. Defaults asks
        // all the same, going by the stored setting and not by the box.
        settings.starsLight = 0;
        settings.smoothShading = 0;
        host_.starsLightWanted.clear();
        scripted_.dialogs.clear();
        answerNext(c.answer);
        press(page, controlDefaults);
        EXPECT_EQ(messages().size(), 1u);
        EXPECT_EQ(settings.starsLight, c.starsLight);
        EXPECT_EQ(page.checkBox(controlStarsLight)->isChecked(), c.starsLight == 1);
        EXPECT_EQ(host_.starsLightWanted.size(), c.closes);
        EXPECT_EQ(settings.smoothShading, 1);
        EXPECT_TRUE(page.checkBox(controlSmoothShading)->isChecked());
    }
}

// "Sphere drawing" lists Fast and Classic, Fast first and chosen by default on a display
// that draws it; Apply stores the choice and tells the views, Defaults puts Fast back.
TEST_F(ParameterPages, SphereDrawingIsChosenOnTheRenderingPage) {
    // The expectations below hold only on a display that can draw Fast, so the test stops here on
    // any other.
    ASSERT_EQ(fastDrawingProblem(), "");
    RenderingPage page(host_);
    page.show();
    QComboBox* box = page.choice(controlSphereDrawing);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "Fast");
    EXPECT_EQ(box->itemText(1), "Classic");
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(settings.sphereDrawing, defaultSphereDrawing);

    box->setCurrentIndex(1);
    press(page, controlApply);
    EXPECT_EQ(settings.sphereDrawing, 1);
    EXPECT_EQ(host_.renderSettingsNotes, 1);
    // Reloading from the settings must keep the applied choice, not fall back to Fast.
    page.refresh();
    EXPECT_EQ(box->currentIndex(), 1);

    press(page, controlDefaults);
    EXPECT_EQ(settings.sphereDrawing, 0);
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(host_.renderSettingsNotes, 2);
}

// A display older than OpenGL 2.1 is told why Fast cannot be drawn.
TEST_F(ParameterPages, FastNeedsOpenGl21) {
    // The major number decides first: 1.4 is refused although its minor number is above 1, and 2.0
    // fails on the minor number alone.
    EXPECT_EQ(impostorVersionProblem(2, 1), "");
    EXPECT_EQ(impostorVersionProblem(4, 5), "");
    EXPECT_EQ(impostorVersionProblem(1, 4),
              "Fast needs OpenGL 2.1 or later; this display offers 1.4, so Classic is used.");
    EXPECT_EQ(impostorVersionProblem(2, 0),
              "Fast needs OpenGL 2.1 or later; this display offers 2.0, so Classic is used.");
}

}  // namespace
}  // namespace orbyx
