#include "topdown/topdown_drawing.h"

#include <algorithm>

#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>

#include "frames/click_mapping.h"
#include "frames/reference_frames.h"
#include "model/body_arrays.h"
#include "model/body_handles.h"
#include "model/settings.h"
#include "ui/gl_drawing.h"

namespace orbyx {

namespace {

constexpr GLfloat interactAmbient[] = {0.1f, 0.1f, 0.1f, 1.0f};

constexpr int interactSpheres = 10;
// Negative because the eye looks down the negative z axis, so this moves the scene away from it.
constexpr auto interactDistance = static_cast<GLfloat>(-topDownSceneDistance);
constexpr auto interactBodyListHeight = static_cast<GLfloat>(bodyListHeight);

// The top-down projection: drawInteractScene puts the body list 56 units in front of the
// eye, where this field of view shows the click mapping's viewHalfHeight from the centre to
// the top edge.
constexpr double interactFieldOfView = 30.0;
constexpr double interactNearPlane = 1.0;
constexpr double interactFarPlane = 100.0;

}  // namespace

void applyInteractProjection(double aspect, const ViewDeviceTransform& view) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Zoom and pan act on the finished picture, the same at every depth, as the click
    // mapping undoes them; the default view multiplies by the identity.
    glScaled(view.scale, view.scale, 1.0);
    // The perspective multiplied in last acts on vertices first, then this shift, then the scale.
    // With scale 2 and offsetX 0.5, a device x of 0.75 ends at (0.75 - 0.5) * 2 = 0.5.
    glTranslated(-view.offsetX, -view.offsetY, 0.0);
    gluPerspective(interactFieldOfView, aspect, interactNearPlane, interactFarPlane);
}

void setupInteractState() {
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, interactAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, lightSpecular);
    glEnable(GL_LIGHT0);
    setupFaceAndDepthState();
    glShadeModel(GL_FLAT);
}

void drawInteractScene(const RunChannel& channel, const TopDownFrame* frame, const BodyList& bodies,
                       const TrailHistory* trail, const BodySelection* selection,
                       SphereImpostors* fast) {
    const bool started = channel.runStarted != 0;
    std::shared_ptr<const BodyArrays> arrays;
    if (started) {
        if (channel.consumerAlive == 0 || !channel.simulationRunning() || frame == nullptr) {
            return;
        }
        // The looks of the bodies the record was made for.
        arrays = frame->arrays.lock();
        if (!arrays) {
            return;
        }
    }
    GLUquadric* quadric = gluNewQuadric();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, interactDistance);
    // One body's sphere: gathered for the Fast drawing, drawn at once by the classic one.
    const auto sphere = [&](GLfloat x, GLfloat y, GLfloat z, double radius, const float* colour,
                            int slices, int stacks) {
        if (fast != nullptr) {
            fast->add(x, y, z, radius, colour, nullptr, ImpostorMaterial::Plain);
            return;
        }
        glPushMatrix();
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, colour);
        drawSphere(quadric, x, y, z, radius, slices, stacks);
        glPopMatrix();
    };
    if (arrays) {
        // Around a merge the record and the arrays may be of two sizes for a draw.
        const int n = std::min(liveBodyCount(*arrays), frame->n);
        for (int i = 0; i < n; ++i) {
            sphere(loadRelaxed(frame->interactX[i]), loadRelaxed(frame->interactY[i]), 0.0f,
                   arrays->bodyRadius[i], arrays->bodyColour[i], interactSpheres, interactSpheres);
        }
        if (fast != nullptr) {
            fast->draw();
        }
        if (trail != nullptr) {
            drawTrails(*trail, *arrays, settings.trailLength);
        }
        if (selection != nullptr) {
            for (const int i : selectedArrayIndices(*selection, *arrays)) {
                if (i < n) {
                    drawSelectionRing(loadRelaxed(frame->interactX[i]),
                                      loadRelaxed(frame->interactY[i]), 0.0f,
                                      arrays->bodyRadius[i]);
                }
            }
        }
    } else {
        const int slices = settings.slices;
        const int stacks = settings.stacks;
        const Body* body = bodies.head;
        const int n = bodies.bodyCount;
        for (int i = 0; i < n && body != nullptr; ++i, body = body->next) {
            sphere(static_cast<GLfloat>(body->x * displayScale),
                   static_cast<GLfloat>(body->y * displayScale), interactBodyListHeight,
                   body->radius, body->colour, slices, stacks);
        }
        if (fast != nullptr) {
            fast->draw();
        }
        if (selection != nullptr) {
            for (const BodyHandle handle : selection->bodies) {
                const Body* selected = findBody(bodies, handle);
                if (selected == nullptr) {
                    continue;
                }
                drawSelectionRing(static_cast<GLfloat>(selected->x * displayScale),
                                  static_cast<GLfloat>(selected->y * displayScale),
                                  interactBodyListHeight, selected->radius);
            }
        }
    }
    gluDeleteQuadric(quadric);
}

}  // namespace orbyx
