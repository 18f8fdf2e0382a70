/*
 * Draws the bodies of one display frame with fixed-function OpenGL, either sphere by sphere or
 * through a batch of impostors when one is passed in. The setup and apply functions change context
 * state that lasts between frames, while each draw function clears the view, loads the camera from
 * settings and leaves it loaded for whatever is drawn next. Everything here needs the view's GL
 * context to be current. Lights and materials also outlast each body, so the lit drawing sets them
 * again for every sphere.
 */
#include "view3d/scene_drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "model/settings.h"
#include "ui/gl_drawing.h"

namespace orbyx {

namespace {

constexpr GLfloat markerDiffuse[] = {0.0f, 0.0f, 1.0f, 0.8f};
constexpr GLfloat markerEmission[] = {1.0f, 0.0f, 0.0f, 0.8f};
constexpr GLfloat white[] = {1.0f, 1.0f, 1.0f, 0.8f};
constexpr GLfloat black[] = {0.0f, 0.0f, 0.0f, 0.8f};
// The fourth component of 0 makes this a direction, not a place: the light shines from the
// negative y side at any distance, and its length of 10 has no effect.
constexpr GLfloat starLight0Direction[] = {0.0f, -10.0f, 0.0f, 0.0f};
constexpr GLfloat shininess = 100.0f;

constexpr GLfloat lightAmbient[] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLfloat fogColour[] = {0.0f, 0.0f, 0.0f, 0.0f};

// GL_EXP keeps exp(-density * distance) of a body's colour: at density 0.02 and distance 50 about
// 37 percent is left, the rest fading to black.
void enableFog() {
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogfv(GL_FOG_COLOR, fogColour);
    glFogf(GL_FOG_DENSITY, settings.fogDensity);
    glFogf(GL_FOG_START, -settings.cameraTranslate);
    glFogf(GL_FOG_END, static_cast<GLfloat>(settings.farPlane.get()));
    glHint(GL_FOG_HINT, GL_DONT_CARE);
}

// Clears the frame and loads the camera; returns the frame's quadric.
GLUquadric* beginScene() {
    // The caller owns the quadric and must delete it at the end of its draw.
    GLUquadric* quadric = gluNewQuadric();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // GL applies the rotation to the points first, so the plane tilts about its own origin and
    // then moves away from the eye. In the other order it would swing around the eye.
    glTranslatef(0.0f, 0.0f, settings.cameraTranslate);
    glRotatef(settings.cameraRotate, 1.0f, 0.0f, 0.0f);
    return quadric;
}

// GL transforms a light position by the model-view matrix of the moment, so this must run while
// only the camera is loaded. A count of 0 moves no light.
void placeStarLights(const DisplayFrame& frame, int count) {
    for (int j = 0; j < count; ++j) {
        GLfloat position[4];
        for (int e = 0; e < 4; ++e) {
            position[e] = loadRelaxed(frame.starLightPositions[j][e]);
        }
        glLightfv(GL_LIGHT0 + j, GL_POSITION, position);
    }
}

void drawMarker(GLUquadric* quadric, const DisplayFrame& frame) {
    glPushMatrix();
    glLightfv(GL_LIGHT0, GL_POSITION, starLight0Direction);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, markerDiffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT, GL_EMISSION, markerEmission);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
    // The cylinder grows from its base along z, so starting at -5 with height 10 makes it pass
    // through the plane to +5.
    glTranslatef(frame.cmDisplayX, frame.cmDisplayY, -5.0f);
    gluCylinder(quadric, 0.1, 0.1, 10.0, 5, 5);
    glPopMatrix();
}

}  // namespace

// Sets only what differs from GL's initial smooth shading and disabled fog, so it suits a new
// context. Later changes go through applyRenderSettings, which switches both ways.
void setupRenderState() {
    setupFaceAndDepthState();
    if (settings.smoothShading == 0) {
        glShadeModel(GL_FLAT);
    }
    if (settings.fogExponential != 0) {
        enableFog();
    }
}

void setupLights(int count) {
    glEnable(GL_LIGHTING);
    for (int light = 0; light < maxStarLights; ++light) {
        // Light 0 is set up even without stars, because the marker and the star spheres use it. A
        // count of 3 enables lights 0 to 2.
        if (light == 0 || light < count) {
            glLightfv(GL_LIGHT0 + light, GL_AMBIENT, lightAmbient);
            glLightfv(GL_LIGHT0 + light, GL_DIFFUSE, lightDiffuse);
            glLightfv(GL_LIGHT0 + light, GL_SPECULAR, lightSpecular);
            glEnable(GL_LIGHT0 + light);
        }
    }
}

// Leaves the projection matrix selected; beginScene selects the model-view matrix itself before it
// loads the camera.
void applyProjection(double aspect) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(settings.fieldOfView, aspect, settings.nearPlane, settings.farPlane);
}

void applyRenderSettings() {
    glShadeModel(settings.smoothShading != 0 ? GL_SMOOTH : GL_FLAT);
    if (settings.fogExponential != 0) {
        enableFog();
    } else {
        glDisable(GL_FOG);
    }
}

void drawScenePlain(const BodyArrays& arrays, const DisplayFrame& frame, SphereImpostors* fast) {
    GLUquadric* quadric = beginScene();
    const int slices = settings.slices;
    const int stacks = settings.stacks;
    // Around a merge the record and the arrays may be of two sizes for a draw.
    const int n = std::min(liveBodyCount(arrays), frame.n);
    // With 10 bodies in the record and 9 still live, the loop stops after 9 and stays within both
    // counts.
    for (int i = 0; i < n; ++i) {
        const GLfloat x = loadRelaxed(frame.displayX[i]);
        const GLfloat y = loadRelaxed(frame.displayY[i]);
        if (fast != nullptr) {
            fast->add(x, y, 0.0f, arrays.bodyRadius[i], arrays.bodyColour[i], nullptr,
                      ImpostorMaterial::Plain);
            continue;
        }
        glPushMatrix();
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, arrays.bodyColour[i]);
        drawSphere(quadric, x, y, 0.0f, arrays.bodyRadius[i], slices, stacks);
        glPopMatrix();
    }
    if (fast != nullptr) {
        fast->draw();
    }
    gluDeleteQuadric(quadric);
}

void drawSceneLit(const BodyArrays& arrays, const DisplayFrame& frame, int starCount,
                  SphereImpostors* fast) {
    GLUquadric* quadric = beginScene();
    if (settings.showCM != 0) {
        drawMarker(quadric, frame);
    }
    const int slices = settings.slices;
    const int stacks = settings.stacks;
    // After two stars merged the run has fewer lights than at its start.
    const int lights = std::min(starCount, frame.lightCount);
    // With 3 stars at the start and 2 lights in the frame, light 2 goes off. Starting at 1 or
    // above keeps light 0 on. Nothing here enables a light again; that takes setupLights.
    for (int light = std::max(lights, 1); light < std::min(starCount, maxStarLights); ++light) {
        glDisable(GL_LIGHT0 + light);
    }
    const int n = std::min(liveBodyCount(arrays), frame.n);
    // Fast lights every planet as the classic drawing does, with all star lights at their
    // stars; stars take light 0 from the fixed direction in the shader.
    if (fast != nullptr) {
        // Comes after the marker, which has turned light 0 to the fixed direction.
        placeStarLights(frame, lights);
    }
    bool lastIsStar = false;
    for (int i = 0; i < n; ++i) {
        // A run built without star lighting has no star flags: every body is a planet.
        const bool star = arrays.bodyIsStar != nullptr && arrays.bodyIsStar[i] != 0;
        const GLfloat x = loadRelaxed(frame.displayX[i]);
        const GLfloat y = loadRelaxed(frame.displayY[i]);
        lastIsStar = star;
        if (fast != nullptr) {
            fast->add(x, y, 0.0f, arrays.bodyRadius[i], arrays.bodyColour[i],
                      star ? arrays.bodyEmission[i] : nullptr,
                      star ? ImpostorMaterial::Star : ImpostorMaterial::Planet);
            continue;
        }
        glPushMatrix();
        if (star) {
            glLightfv(GL_LIGHT0, GL_POSITION, starLight0Direction);
            glMaterialfv(GL_FRONT, GL_DIFFUSE, arrays.bodyColour[i]);
            glMaterialfv(GL_FRONT, GL_SPECULAR, black);
            glMaterialfv(GL_FRONT, GL_AMBIENT, black);
            glMaterialfv(GL_FRONT, GL_EMISSION, arrays.bodyEmission[i]);
        } else {
            // A star or the marker drawn before may have turned light 0 away, so the lights go
            // back to their stars before this planet is drawn.
            placeStarLights(frame, lights);
            glMaterialfv(GL_FRONT, GL_DIFFUSE, arrays.bodyColour[i]);
            glMaterialfv(GL_FRONT, GL_SPECULAR, white);
            glMaterialfv(GL_FRONT, GL_AMBIENT, arrays.bodyColour[i]);
            // Without this a planet would keep the glow of the star drawn before it.
            glMaterialfv(GL_FRONT, GL_EMISSION, black);
        }
        glMaterialf(GL_FRONT, GL_SHININESS, shininess);
        drawSphere(quadric, x, y, 0.0f, arrays.bodyRadius[i], slices, stacks);
        glPopMatrix();
    }
    if (fast != nullptr) {
        fast->draw(starLight0Direction);
        // Light 0 is left where the classic drawing leaves it, for what is drawn after.
        if (lastIsStar) {
            // If the last body is a planet, light 0 already stands where placeStarLights put it
            // before the loop.
            glLightfv(GL_LIGHT0, GL_POSITION, starLight0Direction);
        }
    }
    gluDeleteQuadric(quadric);
}

}  // namespace orbyx
