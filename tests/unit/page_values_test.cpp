/*
 * Checks the path of a value through the settings pages: text to number, number to setting,
 * setting back to text, and on to a scenario file and back. The first tests cover the plain
 * conversions; the others work through the tables of page edits, each of which ties an id and a
 * label to a field of the shared settings. applyEditText reports whether a text was stored, stored
 * as the maximum, refused or left unchanged, so tests check both that report and the setting.
 * Since the settings are shared, the order of cases matters wherever a test does not reset them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <stdexcept>
#include <string>

#include "controls/page_fields.h"
#include "controls/page_values.h"
#include "model/settings.h"
#include "scenario/scenario_file.h"
#include "scenario/scenario_format.h"
#include "support/model_fixture.h"
#include "support/temp_folder.h"

namespace orbyx {
namespace {

// Six significant digits are kept, so 0.011390625 shows as 0.0113906, and the float 0.02, which is
// slightly off as a double, still shows as 0.02. An exponent below -4 switches to scientific form:
// 1e-4 is 0.0001 but 1e-5 is 1e-05.
TEST(PageValues, RealsShowAsPercentG) {
    const std::pair<double, const char*> cases[] = {
        {0.001, "0.001"},
        {0.00225, "0.00225"},
        {1e-4, "0.0001"},
        {1e-5, "1e-05"},
        {-15.0, "-15"},
        {70.0, "70"},
        {8.16701e15, "8.16701e+15"},
        {0.011390625, "0.0113906"},
        {double(0.02f), "0.02"},
        {123456789.0, "1.23457e+08"},
        {-1.5e-300, "-1.5e-300"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(formatRealValue(value), text);
    }
    EXPECT_EQ(formatIntegerValue(10), "10");
    EXPECT_EQ(formatIntegerValue(INT_MIN), "-2147483648");
}

// Leading blanks are skipped and the longest valid start of the text counts, so "12abc" is 12 and
// "1e", whose exponent has no digits, is 1. Text with no number at its start gives an empty
// optional rather than 0. In the last row the 1 lies beyond the 19 characters that are read, which
// leaves plain zeros.
TEST(PageValues, RealEditsReadLikeTheStandardConversion) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1e-4", 1e-4},
        {"12abc", 12.0},
        {"abc", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"  -2.5x", -2.5},
        {"+3", 3.0},
        {".5", 0.5},
        {"1e", 1.0},
        {"0x10", 16.0},
        // Only 19 characters fit the buffer: the last 9 is never read.
        {"12345678901234567899", 1234567890123456789.0},
        {"0.00000000000000000001", 0.0},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(readRealValue(text), value) << text;
    }
    EXPECT_EQ(readRealValue(""), std::nullopt);
}

// A number that is not finite is no number: nothing is stored.
TEST(PageValues, NumbersThatAreNotFiniteReadAsNoNumber) {
    // Overflow such as 1e999 and the spelled-out names that the standard conversion accepts are
    // both covered, with signs, leading blanks and trailing letters.
    for (const char* text : {"1e999", "-1e999", "inf", "-INF", "infinity", "nan", "-nan",
                             "nan(123)", "1e999x", "  1e400"}) {
        EXPECT_EQ(readRealValue(text), std::nullopt) << text;
        EXPECT_EQ(readSingleValue(text), std::nullopt) << text;
    }
    // Beyond float range is not finite for a single-precision field only.
    EXPECT_EQ(readRealValue("1e39"), std::optional<double>(1e39));
    EXPECT_EQ(readSingleValue("1e39"), std::nullopt);
    EXPECT_EQ(readSingleValue("-1e39"), std::nullopt);
    EXPECT_EQ(readSingleValue("3e38"), std::optional<float>(3e38f));
    EXPECT_EQ(readSingleValue("-2.5"), std::optional<float>(-2.5f));
    EXPECT_EQ(readSingleValue(""), std::nullopt);
}

// Reading stops at the first character that is no digit, so "2.5" is 2 and "1e3" is 1. Values
// beyond the range of int saturate at INT_MAX or INT_MIN instead of wrapping round.
TEST(PageValues, IntegerEditsReadDigitsOnly) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"12abc", 12},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"2.5", 2},
        {"-7", -7},
        {"  +8", 8},
        {"1e3", 1},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(readIntegerValue(text), value) << text;
    }
    EXPECT_EQ(readIntegerValue(""), std::nullopt);
}

using PageFields = testing::ModelTest;

// A fresh start shows the defaults; the accuracy edit sits beside "Accuracy:" and the
// softening edit beside "Softening:".
TEST_F(PageFields, FreshPagesShowTheDefaultsBesideTheirLabels) {
    struct Shown {
        int id;
        const char* label;
        const char* text;
    };
    // The rows follow the order of each page's table, not the order of the ids. An id is unique
    // only within its page: 1000 is the time step on one and the maximum radius on another. Later
    // tests pick edits by position, so reordering a table affects them too.
    const std::pair<std::span<const PageEdit>, std::vector<Shown>> pages[] = {
        {numericalPageEdits(),
         {{1000, "Time step", "0.001"},
          {1004, "Accuracy:", "0.01"},
          {1003, "Softening:", "0.05"},
          {1002, "Number in Ring:", "10"},
          {1001, "Threads", "0"},
          {1013, "Energy warning", "0.01"},
          {1014, "Merge distance", "5000"}}},
        {viewingPageEdits(),
         {{1000, "Translate Camera", "-15"},
          {1004, "Rotate Camera", "-85"},
          {1003, "Field of view angle", "70"},
          {1002, "Near clipping plane", "0.1"},
          {1001, "Far clipping plane", "50"},
          {1005, "Frame rate limit", "60"}}},
        {renderingPageEdits(),
         {{1000, "Max radius", "0.5"},
          {1004, "Slices", "10"},
          {1003, "Stacks", "10"},
          {1002, "Density", "0.02"},
          {1010, "Trail length", "0"}}},
    };
    for (const auto& [edits, shown] : pages) {
        // The sizes must agree before the loop, which indexes shown by the positions in edits.
        ASSERT_EQ(edits.size(), shown.size());
        for (std::size_t i = 0; i < edits.size(); ++i) {
            EXPECT_EQ(edits[i].id, shown[i].id);
            EXPECT_STREQ(edits[i].label, shown[i].label);
            EXPECT_EQ(fieldText(edits[i].field), shown[i].text) << shown[i].label;
        }
    }
}

// The edit of a field, found by the field.
const PageEdit& editOf(const SettingsField& field) {
    for (auto edits : {numericalPageEdits(), viewingPageEdits(), renderingPageEdits()}) {
        for (const PageEdit& edit : edits) {
            if (edit.field == field) {
                return edit;
            }
        }
    }
    throw std::logic_error("no edit carries the field");
}

// The same kind of text is read differently for each field: slices is an int and keeps 2 of "2.5",
// cameraTranslate is a float and holds 0.1f, timeStep is a double. An empty text is neither stored
// nor refused.
TEST_F(PageFields, EditTextIsStoredByTheFieldsType) {
    EXPECT_EQ(applyEditText(editOf(&settings.slices), "2.5"), EditApplied::Stored);
    EXPECT_EQ(settings.slices, 2);
    applyEditText(editOf(&settings.cameraTranslate), "0.1");
    EXPECT_EQ(settings.cameraTranslate, 0.1f);
    applyEditText(editOf(&settings.timeStep), "1e-4");
    EXPECT_EQ(settings.timeStep, 1e-4);
    EXPECT_EQ(applyEditText(editOf(&settings.timeStep), ""), EditApplied::Unchanged);
    EXPECT_EQ(settings.timeStep, 1e-4);
}

// Apply refuses text without a number and values outside the field's range, in the page's
// words and the headless mode's ranges, and keeps the stored value; 0 is never stored for
// letters.
TEST_F(PageFields, ValuesOutsideTheirRangeAreRefusedWithTheFieldAndItsRange) {
    const struct {
        SettingsField field;
        const char* text;
        const char* refusal;  // none: stored
    } cases[] = {
        {&settings.softening, "-1e12",
         "Softening must be a number of 0 or more; \"-1e12\" was not applied."},
        {&settings.softening, "0", nullptr},
        {&settings.accuracy, "abc", "Accuracy must be a number above 0; \"abc\" was not applied."},
        {&settings.accuracy, "0", "Accuracy must be a number above 0; \"0\" was not applied."},
        {&settings.accuracy, "1e999",
         "Accuracy must be a number above 0; \"1e999\" was not applied."},
        {&settings.accuracy, "0.5x", nullptr},
        {&settings.stacks, "-5",
         "Stacks must be a whole number from 1 to 1000; \"-5\" was not applied."},
        {&settings.stacks, "1000", nullptr},
        {&settings.slices, "1",
         "Slices must be a whole number from 2 to 1000; \"1\" was not applied."},
        {&settings.slices, "2000000000",
         "Slices must be a whole number from 2 to 1000; \"2000000000\" was not applied."},
        {&settings.threads, "-1",
         "Threads must be a whole number of 0 or more; \"-1\" was not applied."},
        {&settings.threads, "many",
         "Threads must be a whole number of 0 or more; \"many\" was not applied."},
        {&settings.ringCount, "-5",
         "Number in Ring must be a whole number of 0 or more; \"-5\" was not applied."},
        {&settings.fieldOfView, "180",
         "Field of view angle must be a number above 0 and below 180; \"180\" was not applied."},
        {&settings.nearPlane, "0",
         "Near clipping plane must be a number above 0; \"0\" was not applied."},
        {&settings.farPlane, "-50",
         "Far clipping plane must be a number above 0; \"-50\" was not applied."},
        {&settings.maxRadius, "0", "Max radius must be a number above 0; \"0\" was not applied."},
        {&settings.fogDensity, "-0.1",
         "Density must be a number of 0 or more; \"-0.1\" was not applied."},
        {&settings.cameraTranslate, "1e39",
         "Translate Camera must be any number; \"1e39\" was not applied."},
        {&settings.timeStep, "-1", nullptr},        // holds the frame time, as documented
        {&settings.frameRateLimit, "-1", nullptr},  // no limit
        {&settings.trailLength, "-1",
         "Trail length must be a whole number of 0 or more; \"-1\" was not applied."},
        // As much of the text as the edit reads.
        {&settings.accuracy, "-0.000000000000000000001",
         "Accuracy must be a number above 0; \"-0.0000000000000000\" was not applied."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each row starts from the defaults, so a value stored by an earlier row cannot influence
        // the next.
        resetSettingsToDefaults();
        const PageEdit& edit = editOf(c.field);
        // Taken before the edit is applied, so that a refusal can be shown to leave the field as
        // it was.
        const std::string before = fieldText(edit.field);
        const EditApplied applied = applyEditText(edit, c.text);
        if (c.refusal != nullptr) {
            EXPECT_EQ(applied, EditApplied::Refused);
            // The message is built from the label without its colon, the range in words and the
            // text as far as it was read. In the last row 19 characters are kept, which read as
            // minus zero; that is not above 0, so the value is refused.
            EXPECT_EQ(refusalText(edit, c.text), c.refusal);
            EXPECT_EQ(fieldText(edit.field), before);
        } else {
            EXPECT_EQ(applied, EditApplied::Stored);
        }
    }
}

// A value stored elsewhere (a scenario file) and shown as it is stays as it is on Apply,
// even outside the page's range.
TEST_F(PageFields, AnEditShowingTheStoredValueIsNotReadAgain) {
    // 1 is below the range of slices, which starts at 2, and typing it over another value is
    // refused. Here the edit already shows 1, so the text is compared first and the range is never
    // applied.
    settings.slices = 1;
    EXPECT_EQ(applyEditText(editOf(&settings.slices), "1"), EditApplied::Unchanged);
    EXPECT_EQ(settings.slices, 1);
}

// Whatever text an edit is given, the value stored is saved and reads back as it was saved.
TEST_F(PageFields, EveryValueAPageCanStoreIsSavedAndReadBack) {
    testing::TempFolder folder;
    const std::string path = folder.file("page.orx");
    const char* texts[] = {
        "1e999",  "-inf",    "nan",         "1e39",         "-1e39",
        "1e308",  "-1e-320", "1e-400",      "-0",           "0x1p3",
        "1.5e-7", "text",    "99999999999", "-99999999999", "12345678901234567899"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        for (auto edits : {numericalPageEdits(), viewingPageEdits(), renderingPageEdits()}) {
            for (const PageEdit& edit : edits) {
                // The result is ignored on purpose: some fields refuse a text that others store,
                // and only what ends up in the settings has to survive saving.
                applyEditText(edit, text);
            }
        }
        // Gives the file a body as well, so that the body list is written and read along with the
        // settings.
        addBody(1, 2, 3, colourRed, true);
        // Kept in memory before the reset, as the reference for the comparison after reading.
        const std::optional<std::string> saved = formatScenario(settings, bodyList);
        ASSERT_TRUE(saved);
        ASSERT_FALSE(writeScenario(path, settings, bodyList));

        // Clears what is in memory, so that the values compared below can only have come from the
        // file.
        resetProcessState();
        const ScenarioRead read = readScenario(path);
        ASSERT_FALSE(read.error) << read.error->message;
        applyScenario(read, settings, bodyList);
        EXPECT_EQ(formatScenario(settings, bodyList), saved);
        // Keeps the values and the body of this text from reaching the next one.
        resetProcessState();
    }
}

TEST_F(PageFields, DefaultsRestoreEveryEditsField) {
    for (auto edits : {numericalPageEdits(), viewingPageEdits(), renderingPageEdits()}) {
        for (const PageEdit& edit : edits) {
            // 7 lies within the range of every edit and equals none of the defaults shown on fresh
            // pages. Stored is therefore expected everywhere; a default of 7 would give Unchanged
            // instead and fail here.
            ASSERT_EQ(applyEditText(edit, "7"), EditApplied::Stored) << edit.label;
        }
    }
    for (auto edits : {numericalPageEdits(), viewingPageEdits(), renderingPageEdits()}) {
        for (const PageEdit& edit : edits) {
            storeDefault(edit);
        }
    }
    EXPECT_EQ(settings.timeStep, defaultTimeStep);
    EXPECT_EQ(settings.accuracy, defaultAccuracy);
    EXPECT_EQ(settings.softening, defaultSoftening);
    EXPECT_EQ(settings.ringCount, defaultRingCount);
    EXPECT_EQ(settings.threads, defaultThreads);
    EXPECT_EQ(settings.cameraTranslate, defaultCameraTranslate);
    EXPECT_EQ(settings.cameraRotate, defaultCameraRotate);
    EXPECT_EQ(settings.fieldOfView, defaultFieldOfView);
    EXPECT_EQ(settings.nearPlane, defaultNearPlane);
    EXPECT_EQ(settings.farPlane, defaultFarPlane);
    // A function rather than a constant, because this default depends on the refresh rate that was
    // recorded.
    EXPECT_EQ(settings.frameRateLimit, defaultFrameRateLimit());
    EXPECT_EQ(settings.maxRadius, defaultMaxRadius);
    EXPECT_EQ(settings.slices, defaultSlices);
    EXPECT_EQ(settings.stacks, defaultStacks);
    EXPECT_EQ(settings.fogDensity, defaultFogDensity);
    EXPECT_EQ(settings.trailLength, defaultTrailLength);
}

// The frame rate limit starts at the screen's refresh rate recorded at start-up, and Defaults
// restores that rate; a screen that reports none leaves 60.
TEST_F(PageFields, TheFrameRateLimitDefaultsToTheScreensRefreshRate) {
    // The edit is picked by position, so the id is checked first to catch a change in the table's
    // order.
    const PageEdit& limitEdit = viewingPageEdits()[5];
    ASSERT_EQ(limitEdit.id, controlFrameRateLimitEdit);
    const std::pair<int, int> cases[] = {{75, 75}, {144, 144}, {0, 60}, {-1, 60}};
    for (const auto& [refreshRate, limit] : cases) {
        setDefaultFrameRateLimit(refreshRate);
        // Recording a rate changes the setting itself and not only the later default: the edit
        // shows 75 straight after 75 is recorded. Rates of 0 and -1 both give 60.
        EXPECT_EQ(fieldText(limitEdit.field), std::to_string(limit)) << refreshRate;
        // Moves the setting away from the default, so that storeDefault has something to restore.
        applyEditText(limitEdit, "0");
        EXPECT_EQ(settings.frameRateLimit, 0) << "0 sets no limit";
        storeDefault(limitEdit);
        EXPECT_EQ(settings.frameRateLimit, limit) << refreshRate;
    }
}

// One ring placement makes at most maxRingCount bodies: a larger count typed on the page is
// stored as the bound, so a slip of the keyboard cannot make the builder allocate for hours.
TEST_F(PageFields, TheRingCountIsStoredAtMostAsTenThousand) {
    const PageEdit& ringEdit = numericalPageEdits()[3];
    ASSERT_EQ(ringEdit.id, 1002);
    ASSERT_TRUE(ringEdit.maximum.has_value());
    EXPECT_EQ(maximumNote(*ringEdit.maximum), "At most 10000 bodies in one ring.");
    const struct {
        const char* text;
        int stored;
        EditApplied applied;
    } cases[] = {
        {"10000", 10000, EditApplied::Stored},
        {"10001", 10000, EditApplied::StoredAsMaximum},
        {"100000000", 10000, EditApplied::StoredAsMaximum},
        // saturates before it is bounded
        {"99999999999999999999", 10000, EditApplied::StoredAsMaximum},
        {"12abc", 12, EditApplied::Stored},
        {"0", 0, EditApplied::Stored},
        {"-5", 0, EditApplied::Refused},
    };
    // The settings are not reset between rows, so their order counts. "10001" is reported as
    // StoredAsMaximum although 10000 is already stored, and the refused "-5" leaves the 0 of the
    // row before it.
    for (const auto& c : cases) {
        EXPECT_EQ(applyEditText(ringEdit, c.text), c.applied) << c.text;
        EXPECT_EQ(settings.ringCount, c.stored) << c.text;
    }
    EXPECT_EQ(applyEditText(ringEdit, ""), EditApplied::Unchanged);
    EXPECT_EQ(settings.ringCount, 0);
}

// The bound works as for the ring count: "99999999999" first saturates at INT_MAX and is then cut
// to 10000. The 120 at the end shows that a smaller value is still taken as it is afterwards.
TEST_F(PageFields, TheTrailLengthIsStoredAtMostAsItsMaximum) {
    const PageEdit& trailEdit = renderingPageEdits().back();
    ASSERT_EQ(trailEdit.id, controlTrailLengthEdit);
    ASSERT_TRUE(trailEdit.maximum.has_value());
    EXPECT_EQ(maximumNote(*trailEdit.maximum), "At most 10000 frames in a trail.");
    EXPECT_EQ(applyEditText(trailEdit, "10000"), EditApplied::Stored);
    EXPECT_EQ(settings.trailLength, 10000);
    EXPECT_EQ(applyEditText(trailEdit, "99999999999"), EditApplied::StoredAsMaximum);
    EXPECT_EQ(settings.trailLength, 10000);
    EXPECT_EQ(applyEditText(trailEdit, "120"), EditApplied::Stored);
    EXPECT_EQ(settings.trailLength, 120);
}

// Without a maximum a large value is stored unchanged instead of being cut down. 2000000000 is
// still below INT_MAX, so it does not saturate either; a lower limit, such as 0 for threads,
// applies all the same.
TEST_F(PageFields, EditsWithoutAMaximumStoreAnyValue) {
    const PageEdit& timeStepEdit = numericalPageEdits()[0];
    EXPECT_FALSE(timeStepEdit.maximum.has_value());
    EXPECT_EQ(applyEditText(timeStepEdit, "1e300"), EditApplied::Stored);
    EXPECT_EQ(settings.timeStep, 1e300);
    const PageEdit& threadsEdit = numericalPageEdits()[4];
    EXPECT_EQ(applyEditText(threadsEdit, "2000000000"), EditApplied::Stored);
    EXPECT_EQ(settings.threads, 2000000000);
}

}  // namespace
}  // namespace orbyx
