#include "ui/gl_view.h"

#include <GL/gl.h>

#include <QEvent>
#include <QResizeEvent>

namespace orbyx {

GlView::Surface::Surface(GlView& view) : view_(view) {
    setSurfaceType(QWindow::OpenGLSurface);
    setFlag(Qt::WindowTransparentForInput);
}

void GlView::Surface::exposeEvent(QExposeEvent*) {
    // The window system shows the frame again only when it is drawn again.
    if (isExposed()) {
        view_.drawNow();
    }
}

void GlView::Surface::resizeEvent(QResizeEvent*) {
    view_.surfaceResized();
}

bool GlView::Surface::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        view_.drawNow();
        return true;
    }
    return QWindow::event(event);
}

GlView::GlView(GlViewClient& client, QWidget* parent)
    : QWidget(parent),
      client_(client),
      surface_(new Surface(*this)),
      container_(QWidget::createWindowContainer(surface_, this)) {
    // Clicks and the wheel go to this widget, and on to the view window.
    container_->setAttribute(Qt::WA_TransparentForMouseEvents);
    container_->setFocusPolicy(Qt::NoFocus);
}

GlView::~GlView() = default;

void GlView::resizeEvent(QResizeEvent* event) {
    container_->setGeometry(QRect(QPoint(0, 0), event->size()));
    QWidget::resizeEvent(event);
}

bool GlView::ensureContext() {
    if (context_) {
        return true;
    }
    if (contextFailed_ || surface_->handle() == nullptr) {
        return false;
    }
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(QSurfaceFormat::defaultFormat());
    if (!context->create() || !context->makeCurrent(surface_)) {
        contextFailed_ = true;
        return false;
    }
    context_ = std::move(context);
    client_.initializeScene();
    client_.resizeScene(width(), height(), devicePixelRatioF());
    return true;
}

void GlView::surfaceResized() {
    if (!context_) {
        return;
    }
    makeCurrent();
    // The widget's own size: a window system keeps a window at least a pixel high.
    client_.resizeScene(width(), height(), devicePixelRatioF());
    drawNow();
}

void GlView::paintFrame() {
    client_.paintScene();
    ++framesDrawn_;
}

void GlView::drawNow() {
    if (!surface_->isExposed() || !ensureContext()) {
        return;
    }
    makeCurrent();
    paintFrame();
    context_->swapBuffers(surface_);
}

void GlView::scheduleDraw() {
    surface_->requestUpdate();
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

// The swap copies the back buffer to the screen and keeps it: it holds the frame shown.
QImage GlView::readBackBuffer() {
    glReadBuffer(GL_BACK);
    return readFramebuffer(static_cast<int>(width() * devicePixelRatioF()),
                           static_cast<int>(height() * devicePixelRatioF()));
}

QImage GlView::readFrame() {
    if (!context_) {
        return {};
    }
    makeCurrent();
    const QImage frame = readBackBuffer();
    doneCurrent();
    return frame;
}

QImage GlView::grabFramebuffer() {
    if (!ensureContext()) {
        return {};
    }
    makeCurrent();
    paintFrame();
    const QImage frame = readBackBuffer();
    context_->swapBuffers(surface_);
    return frame;
}

void GlView::makeCurrent() {
    if (context_) {
        context_->makeCurrent(surface_);
    }
}

void GlView::doneCurrent() {
    if (context_) {
        context_->doneCurrent();
    }
}

}  // namespace orbyx
