/*
 * Tries the Fast drawing's set-up in a short-lived context on an offscreen surface and keeps the
 * resulting text, so later calls cost nothing.
 */
#include "ui/fast_drawing_probe.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

#include "platform/message.h"
#include "ui/sphere_impostors.h"

namespace orbyx {

namespace {

std::string probe() {
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface)) {
        return translated(ORBYX_TRANSLATABLE(
            "orbyx",
            "Fast needs an OpenGL context, which this display did not give, so Classic "
            "is used."));
    }
    std::string problem;
    {
        // The inner scope destroys the impostors before doneCurrent, while the context their
        // set-up used is current.
        SphereImpostors impostors;
        problem = impostors.prepare();
    }
    context.doneCurrent();
    return problem;
}

}  // namespace

const std::string& fastDrawingProblem() {
    static const std::string problem = probe();
    return problem;
}

}  // namespace orbyx
