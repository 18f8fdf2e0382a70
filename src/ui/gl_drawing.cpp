/*
 * Holds OpenGL helpers for face and depth state, viewport, spheres and fading trails. They act on
 * the current context, and the trails rely on the depth rule set here.
 */
#include "ui/gl_drawing.h"

#include <algorithm>

namespace orbyx {

void setupFaceAndDepthState() {
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    // At equal depth the later drawing wins, which lets newer trail segments cover older ones in
    // the same plane.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void applyViewport(int width, int height, double devicePixelRatio) {
    // The viewport is in device pixels: 544 by 370 at a ratio of 1.5 becomes 816 by 555.
    glViewport(0, 0, static_cast<GLsizei>(width * devicePixelRatio),
               static_cast<GLsizei>(height * devicePixelRatio));
}

void drawSphere(GLUquadric* quadric, GLfloat x, GLfloat y, GLfloat z, double radius, int slices,
                int stacks) {
    glTranslatef(x, y, z);
    gluSphere(quadric, radius, slices, stacks);
}

void drawTrails(const TrailHistory& trail, const BodyArrays& arrays, int trailLength) {
    const TrailExtent extent = trailExtent(trail, trailLength);
    if (extent.count < 2) {
        return;
    }
    // The smaller count keeps the body index valid for both the colours and the trail.
    const int bodies = std::min(liveBodyCount(arrays), trail.bodies);
    const auto vertex = [&](int body, int k) {
        // With four points the intensities run 0.25, 0.5, 0.75, 1, so the oldest is dim but not
        // black.
        const GLfloat intensity = static_cast<GLfloat>(k + 1) / extent.count;
        const float* colour = arrays.bodyColour[body];
        glColor3f(colour[0] * intensity, colour[1] * intensity, colour[2] * intensity);
        const TrailPoint point = trailPoint(trail, extent, body, k);
        glVertex3f(point.x, point.y, 0.0f);
    };
    // Lighting would override glColor, so it is turned off for the trails; the pop restores it and
    // the current colour.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    // Segment by segment from the oldest, every body's in turn: where trails cross, the newer
    // part lies over the older.
    glBegin(GL_LINES);
    for (int k = 0; k + 1 < extent.count; ++k) {
        for (int b = 0; b < bodies; ++b) {
            vertex(b, k);
            vertex(b, k + 1);
        }
    }
    glEnd();
    glPopAttrib();
}

}  // namespace orbyx
