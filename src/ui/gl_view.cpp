/*
 * Connects Qt's OpenGL widget callbacks to a GlViewClient, which does the actual drawing, and
 * reads finished frames back as images.
 */
#include "ui/gl_view.h"

#include <GL/gl.h>

namespace orbyx {

GlView::GlView(GlViewClient& client, QWidget* parent) : QOpenGLWidget(parent), client_(client) {
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
}

void GlView::drawNow() {
    // Unlike update(), repaint() paints before it returns.
    repaint();
}

QImage readFramebuffer(int width, int height) {
    QImage frame(width, height, QImage::Format_RGBA8888);
    // Four-byte pixels always fill rows to a multiple of 4, so GL's row layout matches that of the
    // QImage.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    // GL rows run bottom up; the screen shows no alpha.
    return frame.mirrored().convertToFormat(QImage::Format_RGB32);
}

QImage GlView::readFrame() {
    if (!isValid()) {
        return {};
    }
    makeCurrent();
    // The framebuffer is in device pixels: 400 logical pixels at ratio 1.5 are 600 here.
    const QImage frame = readFramebuffer(static_cast<int>(width() * devicePixelRatioF()),
                                         static_cast<int>(height() * devicePixelRatioF()));
    doneCurrent();
    return frame;
}

void GlView::initializeGL() {
    client_.initializeScene();
}

void GlView::resizeGL(int width, int height) {
    client_.resizeScene(width, height, devicePixelRatioF());
}

void GlView::paintGL() {
    client_.paintScene();
    ++framesDrawn_;
}

}  // namespace orbyx
