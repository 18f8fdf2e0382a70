#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "app/page_fields.h"
#include "app/page_values.h"
#include "model/settings.h"
#include "support/model_fixture.h"

namespace orbyx {
namespace {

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

TEST(PageValues, RealEditsReadLikeTheStandardConversion) {
    const std::pair<const char*, double> cases[] = {
        {"1e-4", 1e-4},
        {"12abc", 12.0},
        {"abc", 0.0},
        {" ", 0.0},
        {"-", 0.0},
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
        EXPECT_EQ(readRealValue(text), std::optional<double>(value)) << text;
    }
    EXPECT_EQ(readRealValue(""), std::nullopt);
}

TEST(PageValues, IntegerEditsReadDigitsOnly) {
    const std::pair<const char*, int> cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {"2.5", 2},
        {"-7", -7},
        {"  +8", 8},
        {"1e3", 1},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(readIntegerValue(text), std::optional<int>(value)) << text;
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
    const std::pair<std::span<const PageEdit>, std::vector<Shown>> pages[] = {
        {numericalPageEdits(),
         {{1000, "Time step", "0.001"},
          {1004, "Accuracy:", "0.01"},
          {1003, "Softening:", "0.05"},
          {1002, "Number in Ring:", "10"},
          {1001, "Threads", "0"}}},
        {viewingPageEdits(),
         {{1000, "Translate Camera", "-15"},
          {1004, "Rotate Camera", "-85"},
          {1003, "Field of view angle", "70"},
          {1002, "Near clipping plane", "0.1"},
          {1001, "Far clipping plane", "50"}}},
        {renderingPageEdits(),
         {{1000, "Max radius", "0.5"},
          {1004, "Slices", "10"},
          {1003, "Stacks", "10"},
          {1002, "Density", "0.02"}}},
    };
    for (const auto& [edits, shown] : pages) {
        ASSERT_EQ(edits.size(), shown.size());
        for (std::size_t i = 0; i < edits.size(); ++i) {
            EXPECT_EQ(edits[i].id, shown[i].id);
            EXPECT_STREQ(edits[i].label, shown[i].label);
            EXPECT_EQ(fieldText(edits[i].field), shown[i].text) << shown[i].label;
        }
    }
}

TEST_F(PageFields, EditTextIsStoredByTheFieldsType) {
    storeEditText(&settings.slices, "2.5");
    EXPECT_EQ(settings.slices, 2);
    storeEditText(&settings.cameraTranslate, "0.1");
    EXPECT_EQ(settings.cameraTranslate, 0.1f);
    storeEditText(&settings.timeStep, "1e-4");
    EXPECT_EQ(settings.timeStep, 1e-4);
    storeEditText(&settings.timeStep, "");
    EXPECT_EQ(settings.timeStep, 1e-4);
    storeEditText(&settings.accuracy, "letters");
    EXPECT_EQ(settings.accuracy, 0.0);
}

TEST_F(PageFields, DefaultsRestoreEveryEditsField) {
    for (auto edits : {numericalPageEdits(), viewingPageEdits(), renderingPageEdits()}) {
        for (const PageEdit& edit : edits) {
            storeEditText(edit.field, "7");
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
    EXPECT_EQ(settings.maxRadius, defaultMaxRadius);
    EXPECT_EQ(settings.slices, defaultSlices);
    EXPECT_EQ(settings.stacks, defaultStacks);
    EXPECT_EQ(settings.fogDensity, defaultFogDensity);
}

}  // namespace
}  // namespace orbyx
