/*
 * Checks the pixel format request and the palette handling for formats with few colours. A
 * format's bit layout gives the colour ramps of a palette, which is selected and realized in a
 * device context; in system-palette mode the desktop's own colours are also replaced until they
 * are restored. The state is global: paletteState holds the current palette and the switch flags,
 * while displayPalette holds the system colours and a record of calls. The user's colours must be
 * saved before the first switch and not again until they are restored, or they would be lost.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/palette.h"
#include "platform/pixel_format.h"
#include "platform/scripted_dialogs.h"

namespace orbyx {
namespace {

PixelFormatDescription paletteFormat(int colourBits, int red, int redShift, int green,
                                     int greenShift, int blue, int blueShift, unsigned extraFlags) {
    // Only the flags and colour layout differ from the requested format. A shift is the place of a
    // channel's lowest bit in the pixel value.
    PixelFormatDescription format = requestedPixelFormat();
    format.flags |= pfdNeedPalette | extraFlags;
    format.colourBits = colourBits;
    format.redBits = red;
    format.redShift = redShift;
    format.greenBits = green;
    format.greenShift = greenShift;
    format.blueBits = blue;
    format.blueShift = blueShift;
    return format;
}

PixelFormatDescription threeThreeTwo(unsigned extraFlags = 0) {
    // Red takes bits 0 to 2, green 3 to 5 and blue 6 to 7, so a palette index is blue * 64 + green
    // * 8 + red.
    return paletteFormat(8, 3, 0, 3, 3, 2, 6, extraFlags);
}

// Each test starts with the user's own desktop colours and no palette.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        paletteState = {};
        displayPalette = {};
        for (int i = 0; i < systemColourCount; ++i) {
            // Each colour gets a different value, so a save or restore that swaps or skips entries
            // is noticed.
            userColours[i] = 0x00102030u + static_cast<SystemColour>(i);
        }
        // This must follow the reset above, which would otherwise wipe the user's colours again.
        displayPalette.systemColours = userColours;
    }
    void TearDown() override {
        // Both are globals, so a palette or switched colours left here would reach other tests in
        // the same program.
        paletteState = {};
        displayPalette = {};
    }

    SystemColours userColours{};
    SystemColours saved{};
    PaletteDeviceContext context;
};

TEST(PixelFormatTest, RequestedFormatIsDoubleBufferedRgbaForWindowsWithDepthAndStencil) {
    const PixelFormatDescription format = requestedPixelFormat();
    EXPECT_EQ(format.size, 40);
    EXPECT_EQ(format.version, 1);
    // The flags are compared as one number, so an extra flag fails just as a missing one does.
    EXPECT_EQ(format.flags, 37u);
    EXPECT_EQ(format.pixelType, pixelTypeRgba);
    EXPECT_EQ(format.colourBits, 24);
    EXPECT_EQ(format.depthBits, 16);
    EXPECT_EQ(format.stencilBits, 4);
    EXPECT_EQ(format.alphaBits, 0);
    EXPECT_EQ(format.accumBits, 0);
}

TEST(PixelFormatTest, FailureBoxesSayWhatFailed) {
    struct Case {
        bool chosen, set;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {true, true, {}},
        {true, false, {"SetPixelFormat failed"}},
        {false, false, {"ChoosePixelFormat failed", "SetPixelFormat failed"}},
    };
    for (const Case& c : cases) {
        // Made anew in each case, so the messages read below belong to that case alone. When both
        // steps fail, two boxes are expected, in the order of the steps.
        ScopedScriptedDialogs scripted;
        reportPixelFormatFailures(c.chosen, c.set);
        std::vector<std::string> texts;
        for (const auto& message : scripted.dialogs.messages()) {
            texts.push_back(message.text);
            EXPECT_EQ(message.caption, "Error");
            EXPECT_EQ(message.buttons, MessageButtons::Ok);
        }
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(ColourLevelTest, RampsForOneTwoAndThreeBitsAndZeroOtherwise) {
    EXPECT_EQ(colourLevel(1, 0), 0);
    EXPECT_EQ(colourLevel(1, 1), 255);
    // A level v of n bits is v * 255 / (2^n - 1), rounded to the nearest whole number. With three
    // bits, level 2 is 510 / 7 = 72.86, giving 73, and level 3 is 765 / 7 = 109.29, giving 109.
    const int two[] = {0, 85, 170, 255};
    const int three[] = {0, 36, 73, 109, 146, 182, 219, 255};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(colourLevel(2, v), two[v]);
    }
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(colourLevel(3, v), three[v]);
    }
    EXPECT_EQ(colourLevel(0, 0), 0);
    EXPECT_EQ(colourLevel(4, 9), 0);
    EXPECT_EQ(colourLevel(8, 200), 0);
}

TEST_F(PaletteTest, TrueColourFormatBuildsNoPaletteAndTouchesNothing) {
    context.format = requestedPixelFormat();
    // A palette is put in place first to show that a format without need of one leaves it alone
    // rather than clearing it.
    const auto earlier = std::make_shared<const LogicalPalette>();
    paletteState.paletteHandle = earlier;
    buildPalette(context, saved);
    EXPECT_EQ(paletteState.paletteHandle, earlier);
    EXPECT_FALSE(paletteState.previousPalette);
    EXPECT_FALSE(paletteState.needsSystemPalette);
    EXPECT_FALSE(paletteState.systemColoursSwitched);
    EXPECT_TRUE(displayPalette.calls.empty());
    EXPECT_FALSE(context.selected);
}

TEST_F(PaletteTest, ThreeThreeTwoFormatGetsRampsAndStaticColours) {
    context.format = threeThreeTwo();
    buildPalette(context, saved);
    ASSERT_TRUE(paletteState.paletteHandle);
    const LogicalPalette& palette = *paletteState.paletteHandle;
    EXPECT_EQ(palette.version, 0x300);
    ASSERT_EQ(palette.entries.size(), 256u);
    EXPECT_EQ(palette.entries[0], (PaletteEntry{0, 0, 0, 0}));
    EXPECT_EQ(palette.entries[255], (PaletteEntry{255, 255, 255, 0}));
    // Index 3 is red level 3, whose ramp value is 109; a static colour has replaced it. Index 2
    // has no static colour and keeps its ramp value 73.
    EXPECT_EQ(palette.entries[3], (PaletteEntry{128, 0, 0, 0}));
    EXPECT_EQ(palette.entries[2], (PaletteEntry{73, 0, 0, 0}));
    // Index 91 is blue 1, green 3, red 3, and 247 is blue 3, green 6, red 7. Their ramp values
    // would be (109, 109, 85) and (255, 219, 255), so both are replaced too.
    EXPECT_EQ(palette.entries[91], (PaletteEntry{128, 128, 128, 0}));
    EXPECT_EQ(palette.entries[247], (PaletteEntry{255, 251, 240, 0}));
    // Entry 0b10'101'110: blue 2, green 5, red 6.
    EXPECT_EQ(palette.entries[0xAE], (PaletteEntry{219, 182, 170, 0}));
    EXPECT_TRUE(std::none_of(palette.entries.begin(), palette.entries.end(),
                             [](const PaletteEntry& e) { return e.flags != 0; }));
    // Selected and realized in the window, without touching the system colours.
    EXPECT_EQ(context.selected, paletteState.paletteHandle);
    EXPECT_EQ(context.realizations, 1);
    EXPECT_FALSE(paletteState.needsSystemPalette);
    EXPECT_EQ(displayPalette.systemColours, userColours);
}

TEST_F(PaletteTest, OtherEightBitLayoutKeepsItsRamps) {
    const LogicalPalette palette = makeLogicalPalette(paletteFormat(8, 2, 0, 3, 2, 3, 5, 0));
    // Red has two bits here, so index 3 is full red, and index 24 is 6 << 2, green level 6. The
    // 128 that index 3 gets in the 3-3-2 layout must not appear: static colours depend on the
    // layout, not just on eight bits.
    EXPECT_EQ(palette.entries[3], (PaletteEntry{255, 0, 0, 0}));
    EXPECT_EQ(palette.entries[24], (PaletteEntry{0, 219, 0, 0}));
}

TEST_F(PaletteTest, SystemPaletteFormatMarksInnerEntriesAndSwitchesDesktopColoursOnce) {
    context.format = threeThreeTwo(pfdNeedSystemPalette);
    buildPalette(context, saved);
    ASSERT_TRUE(paletteState.paletteHandle);
    const auto& entries = paletteState.paletteHandle->entries;
    // The first and last entries are the black and white that Windows keeps even without its
    // static colours. The entries between are marked so that each gets a place of its own instead
    // of being matched to a colour already there.
    EXPECT_EQ(entries[0].flags, 0);
    EXPECT_EQ(entries[255].flags, 0);
    for (int j = 1; j <= 254; ++j) {
        ASSERT_EQ(entries[j].flags, pcNoCollapse) << j;
    }
    // No static colours in this mode: entry 3 keeps its ramp value.
    EXPECT_EQ(entries[3], (PaletteEntry{109, 0, 0, pcNoCollapse}));

    EXPECT_TRUE(paletteState.needsSystemPalette);
    EXPECT_TRUE(paletteState.systemColoursSwitched);
    EXPECT_TRUE(paletteState.systemColoursSaved);
    // The save has to come before the switch, as the user's colours can no longer be read from the
    // display afterwards.
    EXPECT_EQ(saved, userColours);
    EXPECT_EQ(displayPalette.systemColours, blackAndWhiteSystemColours);
    EXPECT_FALSE(displayPalette.staticColoursInUse);
    EXPECT_EQ(displayPalette.systemColourChangeBroadcasts, 1);
    EXPECT_EQ(context.realizations, 1);

    // A second realization does not save the black-and-white set over the user's colours.
    realizePalette(context, paletteState.paletteHandle, saved);
    EXPECT_EQ(saved, userColours);
    EXPECT_EQ(displayPalette.systemColourChangeBroadcasts, 2);

    restoreSystemColours(saved);
    EXPECT_EQ(displayPalette.systemColours, userColours);
    EXPECT_TRUE(displayPalette.staticColoursInUse);
    EXPECT_FALSE(paletteState.systemColoursSwitched);
    EXPECT_EQ(displayPalette.systemColourChangeBroadcasts, 3);
    // Restoring again changes nothing.
    restoreSystemColours(saved);
    EXPECT_EQ(displayPalette.systemColourChangeBroadcasts, 3);
}

TEST_F(PaletteTest, FailedUnrealizeSkipsSelectionButStillSwitchesColours) {
    displayPalette.unrealizeSucceeds = false;
    context.format = threeThreeTwo(pfdNeedSystemPalette);
    buildPalette(context, saved);
    EXPECT_FALSE(context.selected);
    EXPECT_EQ(context.realizations, 0);
    EXPECT_EQ(displayPalette.systemColours, blackAndWhiteSystemColours);
    // The order matters: the user's colours are read before they are replaced, and the change is
    // announced after it is made, so windows that repaint on the message find the new colours.
    EXPECT_EQ(displayPalette.calls,
              (std::vector<std::string>{"CreatePalette", "GetSysColor",
                                        "SetSystemPaletteUse SYSPAL_NOSTATIC", "UnrealizeObject",
                                        "SetSysColors", "PostMessage WM_SYSCOLORCHANGE"}));
}

TEST_F(PaletteTest, FourBitFormatBuildsSixteenEntriesWithoutTheWideSteps) {
    // Red has one bit at 0, green two at 1 and blue one at 3, so index 5 is red 1, green 2, blue
    // 0. The system palette flag is set but has no effect at this size.
    context.format = paletteFormat(4, 1, 0, 2, 1, 1, 3, pfdNeedSystemPalette);
    buildPalette(context, saved);
    ASSERT_TRUE(paletteState.paletteHandle);
    const auto& entries = paletteState.paletteHandle->entries;
    ASSERT_EQ(entries.size(), 16u);
    EXPECT_EQ(entries[0], (PaletteEntry{0, 0, 0, 0}));
    EXPECT_EQ(entries[5], (PaletteEntry{255, 170, 0, 0}));
    EXPECT_EQ(entries[15], (PaletteEntry{255, 255, 255, 0}));
    EXPECT_FALSE(paletteState.needsSystemPalette);
    EXPECT_FALSE(paletteState.systemColoursSwitched);
    EXPECT_EQ(context.realizations, 1);
}

TEST_F(PaletteTest, PaletteMessagesAnswerAndRepaint) {
    int repaints = 0;
    const auto repaint = [&] { ++repaints; };
    // Only the addresses of these three count, as window identities; their equal values play no
    // part.
    const int thisWindow = 0, otherView = 0, stranger = 0;

    // Without a palette: nothing happens.
    EXPECT_EQ(answerQueryNewPalette(context, saved, repaint), 0);
    EXPECT_EQ(answerPaletteChanged(context, saved, &stranger, &thisWindow, &otherView, repaint), 0);
    EXPECT_EQ(repaints, 0);

    context.format = threeThreeTwo();
    buildPalette(context, saved);
    const auto built = paletteState.paletteHandle;

    EXPECT_EQ(answerQueryNewPalette(context, saved, repaint), 1);
    EXPECT_EQ(repaints, 1);
    // buildPalette made the first realization, and answering the message made the second.
    EXPECT_EQ(context.realizations, 2);
    // The palette selected before the realization is put back.
    EXPECT_EQ(context.selected, built);

    // Changes made by this window or by the other view are not answered.
    answerPaletteChanged(context, saved, &thisWindow, &thisWindow, &otherView, repaint);
    answerPaletteChanged(context, saved, &otherView, &thisWindow, &otherView, repaint);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(answerPaletteChanged(context, saved, &stranger, &thisWindow, &otherView, repaint), 0);
    EXPECT_EQ(repaints, 2);
    EXPECT_EQ(context.realizations, 3);
}

}  // namespace
}  // namespace orbyx
