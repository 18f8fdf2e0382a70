#pragma once

#include <QSurfaceFormat>

#include "platform/palette.h"

namespace orbyx {

// The pixel-format description of a surface format Qt gave: true colour, so no palette.
PixelFormatDescription describeSurfaceFormat(const QSurfaceFormat& format);

// A view's pixel-format set-up at creation: tries to get a context of the requested format
// and to make it current, shows the failure boxes when it cannot, then builds the palette
// the format needs (none on true-colour displays).
void setupPixelFormat(PaletteDeviceContext& context, SystemColours& savedColours);

}  // namespace orbyx
