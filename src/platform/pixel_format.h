#pragma once

namespace orbyx {

// Flags of a pixel-format description.
inline constexpr unsigned pfdDoubleBuffer = 0x1;
inline constexpr unsigned pfdDrawToWindow = 0x4;
inline constexpr unsigned pfdSupportOpenGl = 0x20;
inline constexpr unsigned pfdNeedPalette = 0x80;
inline constexpr unsigned pfdNeedSystemPalette = 0x100;

inline constexpr int pixelTypeRgba = 0;
inline constexpr int layerMainPlane = 0;

// A pixel format as a window asks for it or as the display describes the one it got, with
// its fields in their customary order.
struct PixelFormatDescription {
    int size = 40;
    int version = 1;
    unsigned flags = 0;
    int pixelType = pixelTypeRgba;
    int colourBits = 0;
    int redBits = 0, redShift = 0;
    int greenBits = 0, greenShift = 0;
    int blueBits = 0, blueShift = 0;
    int alphaBits = 0, alphaShift = 0;
    int accumBits = 0, accumRedBits = 0, accumGreenBits = 0, accumBlueBits = 0, accumAlphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int auxBuffers = 0;
    int layerType = layerMainPlane;
    int reserved = 0;
    unsigned layerMask = 0, visibleMask = 0, damageMask = 0;
};

// The format both GL views ask for: drawn to a window, OpenGL, double buffered, RGBA with 24
// colour bits, 16 depth bits and 4 stencil bits.
PixelFormatDescription requestedPixelFormat();

// The failure boxes of a window's pixel-format set-up: "ChoosePixelFormat failed" when no
// format could be chosen, "SetPixelFormat failed" when it could not be set (which a missing
// format implies). Each goes to dialogs() with the caption "Error" and one OK button.
void reportPixelFormatFailures(bool formatChosen, bool formatSet);

}  // namespace orbyx
