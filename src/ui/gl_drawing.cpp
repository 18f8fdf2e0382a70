/*
 * Fixed-function OpenGL helpers that act on the current context and its model-view matrix. The
 * face and depth state set here lasts and shapes what is drawn later, while the trails and the
 * ring put back the enable flags and colour they change. A sphere's translation stays in the
 * matrix, so its caller has to push and pop around it.
 */
#include "ui/gl_drawing.h"

#include <cmath>
#include <numbers>

#include <algorithm>

namespace orbyx {

void setupFaceAndDepthState() {
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    // Equal depth passes, so where trail lines in the one plane z = 0 meet at the same depth, the
    // later drawn one shows; GL_LESS would keep the older.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void applyViewport(int width, int height, double devicePixelRatio) {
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
    // The arrays and the trail may count different numbers of bodies; the smaller keeps the index
    // valid in both.
    const int bodies = std::min(liveBodyCount(arrays), trail.bodies);
    const auto vertex = [&](int body, int k) {
        // The cast avoids an integer division, which would give 0 for all but the newest point;
        // four points get 0.25, 0.5, 0.75 and 1.
        const GLfloat intensity = static_cast<GLfloat>(k + 1) / extent.count;
        const float* colour = arrays.bodyColour[body];
        glColor3f(colour[0] * intensity, colour[1] * intensity, colour[2] * intensity);
        const TrailPoint point = trailPoint(trail, extent, body, k);
        glVertex3f(point.x, point.y, 0.0f);
    };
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

void drawSelectionRing(GLfloat x, GLfloat y, GLfloat z, double radius) {
    constexpr int segments = 48;
    constexpr double widening = 1.6;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glLineWidth(2.0f);
    glColor3f(1.0f, 0.9f, 0.1f);
    // At the body, with the camera's turn taken out: the ring faces the viewer, a circle
    // around the sphere however the plane is tilted.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(x, y, z);
    GLdouble atBody[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, atBody);
    // The matrix is stored by columns: making the upper left 3 x 3 the identity drops rotation and
    // scale, while elements 12 to 14, the body's position before the eye, stay.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            atBody[column * 4 + row] = column == row ? 1.0 : 0.0;
        }
    }
    glLoadMatrixd(atBody);
    glBegin(GL_LINE_LOOP);
    for (int k = 0; k < segments; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / segments;
        glVertex3d(widening * radius * std::cos(angle), widening * radius * std::sin(angle), 0.0);
    }
    glEnd();
    glPopMatrix();
    glPopAttrib();
}

}  // namespace orbyx
