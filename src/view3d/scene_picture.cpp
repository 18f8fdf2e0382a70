#include "view3d/scene_picture.h"

#include <GL/gl.h>

#include <QOpenGLFramebufferObject>

#include "ui/gl_view.h"
#include "view3d/scene_drawing.h"

namespace orbyx {

namespace {

// Draws into the bound framebuffer at its size and reads it back; the viewport, the
// projection matrix and the matrix mode are as before afterwards.
QImage drawAtSize(QSize size, const std::function<void()>& draw) {
    GLint viewport[4];
    GLint matrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();

    glViewport(0, 0, size.width(), size.height());
    applyProjection(static_cast<double>(size.width()) / size.height());
    draw();
    const QImage picture = readFramebuffer(size.width(), size.height());

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrixMode));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return picture;
}

}  // namespace

QImage drawScenePicture(GlView& view, QSize size, const std::function<void()>& draw) {
    if (!view.isValid() || size.isEmpty()) {
        return {};
    }
    view.makeCurrent();
    QImage picture;
    {
        QOpenGLFramebufferObject framebuffer(size, QOpenGLFramebufferObject::Depth);
        if (framebuffer.isValid() && framebuffer.bind()) {
            picture = drawAtSize(size, draw);
            framebuffer.release();
        }
    }
    view.doneCurrent();
    return picture;
}

}  // namespace orbyx
