#pragma once

#include <QImage>
#include <QOpenGLContext>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <memory>

namespace orbyx {

// What a GL view asks of its window, on the GUI thread with the view's context current.
class GlViewClient {
public:
    // Once, when the context exists.
    virtual void initializeScene() = 0;
    // On every resize: the client size in logical pixels and the device pixel ratio.
    virtual void resizeScene(int width, int height, double devicePixelRatio) = 0;
    // On every paint: draws the frame the view shows.
    virtual void paintScene() = 0;

protected:
    ~GlViewClient() = default;
};

// The pixels of the bound framebuffer, width x height from its lower left corner, as an opaque
// image with its rows top down. Needs a current GL context.
QImage readFramebuffer(int width, int height);

// The OpenGL drawing surface of a view window: a native GL window filling the widget, with
// its own context, into which the client draws and whose buffers are swapped straight to the
// screen, so a frame is drawn once and never composed again by the widget toolkit. The
// window takes no input: the mouse and the wheel reach this widget and its parent as they
// would over any widget. Its frame is kept between paints, so a paint that draws nothing
// leaves the last frame on screen.
class GlView final : public QWidget {
public:
    GlView(GlViewClient& client, QWidget* parent);
    ~GlView() override;

    // Paints a frame now and shows it before returning (nothing while not exposed).
    void drawNow();
    // Paints a frame soon; any number of requests before it share one paint.
    void scheduleDraw();
    // Paints a frame, shows it and returns it (device pixels, opaque); empty before the
    // context exists.
    QImage grabFramebuffer();

    // The frame the view shows, read back from its framebuffer (device pixels, opaque).
    // Empty before the context exists.
    QImage readFrame();

    // The view's context exists; makeCurrent and doneCurrent need it.
    bool isValid() const { return context_ != nullptr; }
    void makeCurrent();
    void doneCurrent();

    // Frames painted since the view was created.
    std::int64_t framesDrawn() const { return framesDrawn_; }

private:
    // The native window the frames are drawn in.
    class Surface final : public QWindow {
    public:
        explicit Surface(GlView& view);

    protected:
        void exposeEvent(QExposeEvent* event) override;
        void resizeEvent(QResizeEvent* event) override;
        bool event(QEvent* event) override;

    private:
        GlView& view_;
    };

    void resizeEvent(QResizeEvent* event) override;

    // Creates the context once the window exists, then initialises and sizes the scene;
    // false while no context can be had.
    bool ensureContext();
    void surfaceResized();
    // Paints a frame into the back buffer with the context current.
    void paintFrame();
    // The back buffer's pixels with the context current.
    QImage readBackBuffer();

    GlViewClient& client_;
    Surface* surface_;
    QWidget* container_;
    std::unique_ptr<QOpenGLContext> context_;
    bool contextFailed_ = false;
    std::int64_t framesDrawn_ = 0;
};

}  // namespace orbyx
