#pragma once

#include <QImage>
#include <QSize>

#include <functional>

namespace orbyx {

class GlView;

// Draws the 3D scene off screen at `size` device pixels in the GL context of `view`: `draw`
// runs into a framebuffer of that size with a depth buffer, with the viewport and the
// perspective made for its size, and the view's own viewport and projection are restored
// afterwards. Returns the picture, opaque, or an empty image when the context has no
// framebuffer of that size (or no context yet).
QImage drawScenePicture(GlView& view, QSize size, const std::function<void()>& draw);

}  // namespace orbyx
