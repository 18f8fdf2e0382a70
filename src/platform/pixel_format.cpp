/*
 * Fills in the pixel format that the views ask for and reports a failed set-up through whichever
 * dialogs() implementation is installed.
 */
#include "platform/pixel_format.h"

#include "platform/dialogs.h"
#include "platform/message.h"

namespace orbyx {

PixelFormatDescription requestedPixelFormat() {
    PixelFormatDescription format;
    format.flags = pfdDrawToWindow | pfdSupportOpenGl | pfdDoubleBuffer;
    format.colourBits = 24;
    format.redBits = 1;
    format.greenBits = 1;
    format.blueBits = 1;
    format.depthBits = 16;
    format.stencilBits = 4;
    return format;
}

void reportPixelFormatFailures(bool formatChosen, bool formatSet) {
    if (!formatChosen) {
        dialogs().messageBox(ORBYX_TRANSLATABLE("orbyx", "ChoosePixelFormat failed"), "Error",
                             MessageButtons::Ok);
    }
    // Without a chosen format this box follows the first one whatever formatSet says; with a
    // chosen format that could not be set, it is the only one.
    if (!formatChosen || !formatSet) {
        dialogs().messageBox(ORBYX_TRANSLATABLE("orbyx", "SetPixelFormat failed"), "Error",
                             MessageButtons::Ok);
    }
}

}  // namespace orbyx
