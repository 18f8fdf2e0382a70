/*
 * Builds an indexed palette from a pixel format and plays the display's palette services on a
 * record that logs each request by name. buildPalette() keeps the new palette in paletteState and
 * realizes it; the two answer functions realize that same palette again, repaint and select the
 * former one back, and do nothing before it exists. In system-palette mode realizePalette() also
 * turns the desktop colours black and white, which restoreSystemColours() undoes.
 */
#include "platform/palette.h"

namespace orbyx {

// Elements are matched by position, so the order must stay. Each text colour is the opposite of
// its ground: highlight is black, highlight text white.
const SystemColours blackAndWhiteSystemColours = {
    paletteRelativeWhite,  // scroll bar
    paletteRelativeBlack,  // background
    paletteRelativeBlack,  // active caption
    paletteRelativeWhite,  // inactive caption
    paletteRelativeWhite,  // menu
    paletteRelativeWhite,  // window
    paletteRelativeBlack,  // window frame
    paletteRelativeBlack,  // menu text
    paletteRelativeBlack,  // window text
    paletteRelativeWhite,  // caption text
    paletteRelativeWhite,  // active border
    paletteRelativeWhite,  // inactive border
    paletteRelativeWhite,  // application workspace
    paletteRelativeBlack,  // highlight
    paletteRelativeWhite,  // highlight text
    paletteRelativeWhite,  // button face
    paletteRelativeBlack,  // button shadow
    paletteRelativeBlack,  // grey text
    paletteRelativeBlack,  // button text
    paletteRelativeBlack,  // inactive caption text
    paletteRelativeBlack,  // button highlight
};

DisplayPaletteStandIn displayPalette;
PaletteState paletteState;

namespace {

struct StaticColour {
    int index;
    PaletteEntry colour;
};

// The colours a 3-3-2 palette keeps for the desktop.
constexpr StaticColour staticColours[] = {
    {3, {128, 0, 0, 0}},       {24, {0, 128, 0, 0}},      {27, {128, 128, 0, 0}},
    {64, {0, 0, 128, 0}},      {67, {128, 0, 128, 0}},    {88, {0, 128, 128, 0}},
    {173, {192, 192, 192, 0}}, {181, {192, 220, 192, 0}}, {236, {166, 202, 240, 0}},
    {247, {255, 251, 240, 0}}, {164, {160, 160, 164, 0}}, {91, {128, 128, 128, 0}},
};

std::uint8_t componentLevel(int index, int bits, int shift) {
    // Cuts the component's bits out of the index: index 173 with 3 bits at shift 3 gives 21 & 7 =
    // 5, which is level 182.
    const int value = (index >> shift) & ((1 << bits) - 1);
    return static_cast<std::uint8_t>(colourLevel(bits, value));
}

bool isThreeThreeTwo(const PixelFormatDescription& format) {
    return format.colourBits == 8 && format.redBits == 3 && format.redShift == 0 &&
           format.greenBits == 3 && format.greenShift == 3 && format.blueBits == 2 &&
           format.blueShift == 6;
}

void selectAndRealize(PaletteDeviceContext& context,
                      const std::shared_ptr<const LogicalPalette>& palette) {
    displayPalette.calls.push_back("SelectPalette");
    // This single slot serves both views and keeps only the palette replaced last, whichever
    // context it came from.
    paletteState.previousPalette = context.selected;
    context.selected = palette;
    if (palette) {
        displayPalette.calls.push_back("RealizePalette");
        ++context.realizations;
    }
}

void selectPrevious(PaletteDeviceContext& context) {
    // With no former palette the current one stays selected.
    if (paletteState.previousPalette) {
        displayPalette.calls.push_back("SelectPalette");
        context.selected = paletteState.previousPalette;
    }
}

void broadcastSystemColourChange() {
    displayPalette.calls.push_back("PostMessage WM_SYSCOLORCHANGE");
    ++displayPalette.systemColourChangeBroadcasts;
}

}  // namespace

int colourLevel(int bits, int value) {
    // Steps are value * 255 / (2^bits - 1), rounded: 3-bit value 5 gives 182. The masks below keep
    // the lookup inside the table, so 9 with 3 bits reads entry 1.
    static constexpr int oneBit[] = {0, 255};
    static constexpr int twoBits[] = {0, 85, 170, 255};
    static constexpr int threeBits[] = {0, 36, 73, 109, 146, 182, 219, 255};
    switch (bits) {
        case 1:
            return oneBit[value & 1];
        case 2:
            return twoBits[value & 3];
        case 3:
            return threeBits[value & 7];
        default:
            return 0;
    }
}

LogicalPalette makeLogicalPalette(const PixelFormatDescription& format) {
    LogicalPalette palette;
    const int count = 1 << format.colourBits;
    palette.entries.resize(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j) {
        palette.entries[j] = {componentLevel(j, format.redBits, format.redShift),
                              componentLevel(j, format.greenBits, format.greenShift),
                              componentLevel(j, format.blueBits, format.blueShift), 0};
    }
    if (count != 256) {
        return palette;
    }
    // The system-palette flag wins over the 3-3-2 layout: such a palette keeps its plain ramps and
    // gets no static colours.
    if ((format.flags & pfdNeedSystemPalette) != 0) {
        // Entries 0 and 255 keep flags 0.
        for (int j = 1; j <= 254; ++j) {
            palette.entries[j].flags = pcNoCollapse;
        }
    } else if (isThreeThreeTwo(format)) {
        for (const StaticColour& fixed : staticColours) {
            // The indices hold only for the 3-3-2 layout, where each is near its static colour:
            // entry 173 has levels 5, 5 and 2, so the ramps gave 182, 182, 170 and it becomes 192,
            // 192, 192.
            palette.entries[fixed.index] = fixed.colour;
        }
    }
    return palette;
}

void buildPalette(PaletteDeviceContext& context, SystemColours& savedColours) {
    const PixelFormatDescription& format = context.format;
    if ((format.flags & pfdNeedPalette) == 0) {
        return;
    }
    auto palette = std::make_shared<const LogicalPalette>(makeLogicalPalette(format));
    // Must be settled before realizePalette() below, which branches on it. A palette of another
    // size leaves the mode as it was.
    if (palette->entries.size() == 256) {
        paletteState.needsSystemPalette = (format.flags & pfdNeedSystemPalette) != 0;
    }
    displayPalette.calls.push_back("CreatePalette");
    paletteState.paletteHandle = palette;
    realizePalette(context, palette, savedColours);
}

void realizePalette(PaletteDeviceContext& context,
                    const std::shared_ptr<const LogicalPalette>& palette,
                    SystemColours& savedColours) {
    if (!paletteState.needsSystemPalette) {
        selectAndRealize(context, palette);
        return;
    }
    // Saves only while the user's own colours are showing; a second realization would otherwise
    // overwrite them with black and white.
    if (!paletteState.systemColoursSwitched) {
        displayPalette.calls.push_back("GetSysColor");
        savedColours = displayPalette.systemColours;
        paletteState.systemColoursSaved = true;
    }
    displayPalette.calls.push_back("SetSystemPaletteUse SYSPAL_NOSTATIC");
    displayPalette.staticColoursInUse = false;
    displayPalette.calls.push_back("UnrealizeObject");
    // Only the selection depends on this; the colours are switched either way.
    if (displayPalette.unrealizeSucceeds) {
        selectAndRealize(context, palette);
    }
    displayPalette.calls.push_back("SetSysColors");
    displayPalette.systemColours = blackAndWhiteSystemColours;
    paletteState.systemColoursSwitched = true;
    broadcastSystemColourChange();
}

int answerQueryNewPalette(PaletteDeviceContext& context, SystemColours& savedColours,
                          const std::function<void()>& repaint) {
    if (!paletteState.paletteHandle) {
        return 0;
    }
    realizePalette(context, paletteState.paletteHandle, savedColours);
    // Runs while the palette is still selected, so it must stay ahead of selectPrevious(). The
    // result is 1 when the palette was realized and 0 when there was none.
    repaint();
    selectPrevious(context);
    return 1;
}

int answerPaletteChanged(PaletteDeviceContext& context, SystemColours& savedColours,
                         const void* changingWindow, const void* thisWindow, const void* otherView,
                         const std::function<void()>& repaint) {
    // A change that came from this window or the other view is left alone, since answering it with
    // another realization could set the views off in turn.
    if (paletteState.paletteHandle && changingWindow != thisWindow && changingWindow != otherView) {
        realizePalette(context, paletteState.paletteHandle, savedColours);
        repaint();
        selectPrevious(context);
    }
    return 0;
}

// The caller must pass the array that realizePalette() filled when it made the switch.
void restoreSystemColours(const SystemColours& savedColours) {
    if (!paletteState.systemColoursSwitched || !paletteState.systemColoursSaved) {
        return;
    }
    displayPalette.calls.push_back("SetSysColors");
    displayPalette.systemColours = savedColours;
    // Makes a second call return early and lets the next realizePalette() save the colours afresh.
    paletteState.systemColoursSwitched = false;
    displayPalette.calls.push_back("SetSystemPaletteUse SYSPAL_STATIC");
    displayPalette.staticColoursInUse = true;
    broadcastSystemColourChange();
}

}  // namespace orbyx
