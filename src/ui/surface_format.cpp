/*
 * Sets the process-wide default QSurfaceFormat, which later contexts and views start from. The
 * buffer sizes are requests, so the context created may have other sizes.
 */
#include "ui/surface_format.h"

#include <QSurfaceFormat>

namespace orbyx {

void requestGlSurfaceFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setDepthBufferSize(16);
    format.setStencilBufferSize(4);
    QSurfaceFormat::setDefaultFormat(format);
}

}  // namespace orbyx
