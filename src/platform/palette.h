#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pixel_format.h"

namespace orbyx {

inline constexpr std::uint8_t pcNoCollapse = 0x04;
inline constexpr int logicalPaletteVersion = 0x300;

struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

struct LogicalPalette {
    int version = logicalPaletteVersion;
    std::vector<PaletteEntry> entries;
};

// Intensity of level `value` of a colour component with `bits` bits: the ramps of one, two
// and three bits; 0 for any other width.
int colourLevel(int bits, int value);

// The logical palette of a format that needs one: 2^colourBits entries spread over the
// format's components; with 256 entries either the PC_NOCOLLAPSE marking (the format needs
// the whole system palette) or, for the 3-3-2 layout, the twelve static colours.
LogicalPalette makeLogicalPalette(const PixelFormatDescription& format);

// System colours: 21 elements, each 0x00bbggrr with a palette-relative high byte.
inline constexpr int systemColourCount = 21;
using SystemColour = std::uint32_t;
using SystemColours = std::array<SystemColour, systemColourCount>;
inline constexpr SystemColour paletteRelativeWhite = 0x02FFFFFF;
inline constexpr SystemColour paletteRelativeBlack = 0x02000000;
extern const SystemColours blackAndWhiteSystemColours;

// Stand-in for the display's palette services: true-colour visuals have none, so a format
// that asks for a palette talks to this record, which keeps the desktop's system colours
// and system-palette use and records every service asked for, in order.
struct DisplayPaletteStandIn {
    SystemColours systemColours{};
    bool staticColoursInUse = true;
    bool unrealizeSucceeds = true;
    int systemColourChangeBroadcasts = 0;
    std::vector<std::string> calls;
};
extern DisplayPaletteStandIn displayPalette;

// One window's drawing surface as the palette services see it.
struct PaletteDeviceContext {
    PixelFormatDescription format;
    std::shared_ptr<const LogicalPalette> selected;
    int realizations = 0;
};

// Palette state shared by both GL views. They live on the GUI thread, so their use of it is
// serialised by construction.
struct PaletteState {
    std::shared_ptr<const LogicalPalette> paletteHandle;
    std::shared_ptr<const LogicalPalette> previousPalette;
    bool needsSystemPalette = false;
    bool systemColoursSwitched = false;
    bool systemColoursSaved = false;
};
extern PaletteState paletteState;

// Builds the palette of the context's format when it needs one, keeps it in paletteState
// and realizes it. A format without PFD_NEED_PALETTE changes nothing.
void buildPalette(PaletteDeviceContext& context, SystemColours& savedColours);

// Selects and realizes the palette as a foreground palette; in system-palette mode it first
// saves the user's system colours (once) and switches them to black and white.
void realizePalette(PaletteDeviceContext& context,
                    const std::shared_ptr<const LogicalPalette>& palette,
                    SystemColours& savedColours);

// The answers to the display's palette notifications; `repaint` redraws the window at once.
int answerQueryNewPalette(PaletteDeviceContext& context, SystemColours& savedColours,
                          const std::function<void()>& repaint);
int answerPaletteChanged(PaletteDeviceContext& context, SystemColours& savedColours,
                         const void* changingWindow, const void* thisWindow, const void* otherView,
                         const std::function<void()>& repaint);

// Gives the user's system colours back (and the static system-palette use) if they were
// switched and saved.
void restoreSystemColours(const SystemColours& savedColours);

}  // namespace orbyx
