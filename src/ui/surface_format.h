#pragma once

namespace orbyx {

// Asks Qt for the GL surface every view uses: compatibility profile (OpenGL 1.1 calls),
// double buffer, 8/8/8 colour, 16-bit depth and 4-bit stencil. Must run before the
// QApplication exists.
void requestGlSurfaceFormat();

}  // namespace orbyx
