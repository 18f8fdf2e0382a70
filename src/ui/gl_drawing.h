#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

namespace orbyx {

// OpenGL helpers that the scenes of both views use. Each runs on the GUI thread with the GL
// context of its view current.

// Diffuse and specular colour of the lights of both views.
inline constexpr GLfloat lightDiffuse[] = {0.7f, 0.7f, 0.7f, 1.0f};
inline constexpr GLfloat lightSpecular[] = {1.0f, 1.0f, 1.0f, 1.0f};

// Counter-clockwise front faces, back faces culled, depth test, black clear colour.
void setupFaceAndDepthState();

// The viewport over a client area of width x height logical pixels.
void applyViewport(int width, int height, double devicePixelRatio);

// A sphere at (x, y, z) of the current model-view matrix, which it moves there.
void drawSphere(GLUquadric* quadric, GLfloat x, GLfloat y, GLfloat z, double radius, int slices,
                int stacks);

}  // namespace orbyx
