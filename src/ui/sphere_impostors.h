#pragma once

#include <GL/gl.h>

#include <QOpenGLBuffer>
#include <QOpenGLShaderProgram>

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "frames/sphere_placement.h"

namespace orbyx {

// How an impostor sphere takes its material, as the classic scenes set it with glMaterial.
enum class ImpostorMaterial {
    // Ambient and diffuse the body's colour; specular, emission and shininess as the GL
    // material state holds them.
    Plain,
    // A planet of the lit scene: ambient and diffuse its colour, specular white, shininess 100.
    Planet,
    // A star of the lit scene: diffuse its colour, its emission, shininess 100, and light 0
    // from the scene's star light-0 direction.
    Star,
};

// The Fast sphere drawing of one GL context: every sphere a screen-aligned sprite (or, when
// no sprite can hold it, a camera-facing quad) covering its silhouette, ray-cast per pixel
// in GLSL and lit as the fixed-function pipeline lights a sphere (ambient, diffuse and
// specular of the enabled lights as GL holds them, emission, global ambient, linear and
// exponential fog), with its true depth written per pixel. A sprite is a single primitive,
// so none of its pixels is shaded twice, as those along a quad's diagonal are. The spheres
// of a frame are gathered by add() and drawn together by draw() from one vertex buffer,
// with the perspective projection gluPerspective or glFrustum sets and a viewport that
// fills the framebuffer (a sprite is not cut at the viewport's edge). Every call runs on
// the GUI thread with the owning context current.
class SphereImpostors {
public:
    SphereImpostors();
    SphereImpostors(const SphereImpostors&) = delete;
    SphereImpostors& operator=(const SphereImpostors&) = delete;
    ~SphereImpostors();

    // Builds the shaders in the current context (again after the context was replaced).
    // Returns why Fast cannot draw there, empty when it can.
    std::string prepare();
    bool ready() const { return programs_[plainProgram].program != nullptr; }

    // A sphere at (x, y, z) of the current model-view matrix with the colour (RGBA) and, for
    // a star, the emission (RGB) given. The spheres of one draw are all Plain, or all
    // planets and stars.
    void add(GLfloat x, GLfloat y, GLfloat z, double radius, const float* colour,
             const float* emission, ImpostorMaterial material);
    // Draws the spheres added since the last draw with the current matrices, lights,
    // material and fog; stars take light 0 from starLight0 (a direction in model
    // coordinates). Leaves the fixed-function state as it found it.
    void draw(const GLfloat* starLight0 = nullptr);

private:
    struct Vertex {
        GLfloat centre[4];  // x, y, z, radius
        // A sprite's centre (normalized device coordinates) and side (pixels), or a quad's
        // corner (+-1, +-1) and 0.
        GLfloat placement[3];
        GLfloat colour[4];
        GLfloat emission[4];  // r, g, b, material
    };

    // A linked program and where its uniforms are.
    struct ImpostorProgram {
        std::unique_ptr<QOpenGLShaderProgram> program;
        int lightCount = -1;
        int sceneAmbient = -1;
        int starLight0 = -1;
        int fogMode = -1;
        int rayFromPixel = -1;
    };

    // Fills vertices_ from spheres_ seen through modelView and `screen`: the sprites first,
    // then four corners for each quad. Returns the number of sprites.
    std::size_t placeSpheres(const GLfloat* modelView, const ScreenProjection& screen);

    // For plain spheres, and for planets and stars.
    static constexpr std::size_t plainProgram = 0;
    static constexpr std::size_t planetsAndStarsProgram = 1;
    std::array<ImpostorProgram, 2> programs_;
    QOpenGLBuffer buffer_;
    // The spheres added since the last draw, unplaced.
    std::vector<Vertex> spheres_;
    std::vector<Vertex> vertices_;
    std::vector<std::size_t> quads_;
    float largestSprite_ = 1.0f;
    // Whether a sphere added since the last draw is Plain.
    bool plainSpheres_ = false;
};

// Why a context of this OpenGL version cannot draw Fast, empty when it can (2.1 or later).
std::string impostorVersionProblem(int major, int minor);

}  // namespace orbyx
