#pragma once

#include <QImage>
#include <QOpenGLWidget>

#include <cstdint>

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

// The OpenGL drawing surface of a view window. Its frame is kept between paints, so a paint
// that draws nothing leaves the last frame on screen.
class GlView final : public QOpenGLWidget {
public:
    GlView(GlViewClient& client, QWidget* parent);

    // Paints a frame now and returns when it has been drawn (nothing while hidden).
    void drawNow();

    // The frame the view shows, read back from its framebuffer (device pixels, opaque).
    // Empty before the context exists.
    QImage readFrame();

    // Frames painted since the view was created.
    std::int64_t framesDrawn() const { return framesDrawn_; }

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    GlViewClient& client_;
    std::int64_t framesDrawn_ = 0;
};

}  // namespace orbyx
