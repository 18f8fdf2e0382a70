#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include "frames/trail_history.h"
#include "model/body_arrays.h"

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

// Every body's trail in the plane z = 0 of the current model-view matrix: lines through its
// newest points (at most trailLength), oldest to newest, in the body's colour fading to black
// towards the oldest; a newer part of any trail covers an older one. The lines are drawn
// unlit; the state is restored afterwards.
void drawTrails(const TrailHistory& trail, const BodyArrays& arrays, int trailLength);

// The ring that marks a selected body: a yellow circle about (x, y, z) of the current
// model-view matrix, facing the viewer, a little wider than the body's sphere of `radius`,
// drawn unlit and over everything (after the spheres, in either drawing); the state is
// restored.
void drawSelectionRing(GLfloat x, GLfloat y, GLfloat z, double radius);

}  // namespace orbyx
