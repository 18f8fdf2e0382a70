#include "ui/gl_drawing.h"

namespace orbyx {

void setupFaceAndDepthState() {
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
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

}  // namespace orbyx
