/*
 * Finds out which surface format Qt really grants and passes it on in the terms of the palette
 * code. setupPixelFormat creates a short-lived probe context from the default format, makes it
 * current on an offscreen surface, and stores the translated result in the caller's context before
 * buildPalette runs on it.
 */
#include "ui/gl_pixel_format.h"

#include <algorithm>

#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace orbyx {

PixelFormatDescription describeSurfaceFormat(const QSurfaceFormat& format) {
    PixelFormatDescription description;
    description.flags = pfdDrawToWindow | pfdSupportOpenGl;
    if (format.swapBehavior() != QSurfaceFormat::SingleBuffer) {
        description.flags |= pfdDoubleBuffer;
    }
    description.redBits = format.redBufferSize();
    description.greenBits = format.greenBufferSize();
    description.blueBits = format.blueBufferSize();
    // Qt gives -1 for a buffer size that was never set, which counts here as no alpha bits.
    description.alphaBits = std::max(format.alphaBufferSize(), 0);
    description.colourBits = description.redBits + description.greenBits + description.blueBits;
    // Blue lies lowest, then green, then red: with 8/8/8 colour the shifts are 0, 8 and 16.
    description.blueShift = 0;
    description.greenShift = description.blueBits;
    description.redShift = description.greenBits + description.blueBits;
    description.depthBits = format.depthBufferSize();
    description.stencilBits = format.stencilBufferSize();
    return description;
}

void setupPixelFormat(PaletteDeviceContext& context, SystemColours& savedColours) {
    QOpenGLContext probe;
    probe.setFormat(QSurfaceFormat::defaultFormat());
    const bool chosen = probe.create();
    bool set = false;
    if (chosen) {
        QOffscreenSurface surface;
        surface.setFormat(probe.format());
        surface.create();
        set = probe.makeCurrent(&surface);
        if (set) {
            context.format = describeSurfaceFormat(probe.format());
            probe.doneCurrent();
        }
    }
    reportPixelFormatFailures(chosen, set);
    if (set) {
        buildPalette(context, savedColours);
    }
}

}  // namespace orbyx
