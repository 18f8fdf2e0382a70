/*
 * Draws spheres as ray-traced impostors: each costs one point or one square, and the fragment
 * shader finds the sphere's surface, light, fog and depth for the pixels covered. Spheres are
 * queued with add and go to GL together in draw, which places them on the screen, fills one vertex
 * buffer and empties the queue. prepare must have succeeded first in a current context, since it
 * builds the two shader programs and the buffer that draw uses. Matrices, viewport, lights and fog
 * are read from GL's fixed-function state when draw runs, so they must be set by then.
 */
#include "ui/sphere_impostors.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <algorithm>
#include <array>
#include <cstddef>

#include "frames/sphere_placement.h"
#include "platform/message.h"

namespace orbyx {

namespace {

// A sprite is a point of the side its placement gives, centred where it says; any other
// sphere is a square facing the eye in the plane through its centre, wide enough to hold
// the cone of rays that touch it, which the clipper cuts like any polygon.
constexpr const char* vertexShader = R"(
#version 120
attribute vec4 centreRadius;
attribute vec3 placement;
attribute vec4 colour;
attribute vec4 emissionMaterial;
varying vec4 sphere;
varying vec4 bodyColour;
varying vec4 bodyEmission;
void main() {
    vec3 centre = (gl_ModelViewMatrix * vec4(centreRadius.xyz, 1.0)).xyz;
    float radius = centreRadius.w;
    sphere = vec4(centre, radius);
    bodyColour = colour;
    bodyEmission = emissionMaterial;
    if (placement.z > 0.0) {
        vec4 clip = gl_ProjectionMatrix * vec4(centre, 1.0);
        gl_Position = vec4(placement.xy * clip.w, clip.zw);
        gl_PointSize = placement.z;
        return;
    }
    float distance = length(centre);
    vec3 axis = centre / distance;
    vec3 helper = abs(axis.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 across = normalize(cross(axis, helper));
    vec3 up = cross(across, axis);
    float halfWidth = radius * distance / sqrt(distance * distance - radius * radius);
    vec3 corner = centre + (placement.x * across + placement.y * up) * halfWidth * 1.01;
    gl_Position = gl_ProjectionMatrix * vec4(corner, 1.0);
}
)";

// The ray from the eye through the pixel (rayFromPixel maps the window position to the ray's
// x and y at z = -1) meets the sphere's near side; that point is lit as the fixed-function
// pipeline lights a vertex (no local viewer, no attenuation), then fogged with the eye distance
// |z|, and its depth is written. The ambient light of the scene and of every enabled light is
// summed once a draw (sceneAmbient); the diffuse and specular light of the lights are summed first
// and met with the material last, which gives the same sums with fewer products a pixel. Compiled
// twice: with PLAIN_SPHERES for plain spheres, which take the GL material, and without for the lit
// scene's planets and stars, whose shininess of 100 is taken as eight products in place of pow().
constexpr const char* fragmentShader = R"(
uniform int lightCount;
uniform vec3 sceneAmbient;
uniform vec4 starLight0;
uniform int fogMode;
uniform vec4 rayFromPixel;
varying vec4 sphere;
varying vec4 bodyColour;
varying vec4 bodyEmission;

float highlight(float halfwayCosine, float shininess) {
#ifndef PLAIN_SPHERES
    float h2 = halfwayCosine * halfwayCosine;
    float h4 = h2 * h2;
    float h8 = h4 * h4;
    float h16 = h8 * h8;
    float h32 = h16 * h16;
    return h32 * h32 * h32 * h4;
#else
    return pow(max(halfwayCosine, 1e-7), shininess);
#endif
}

// Adds light i, at `position` (a direction when w is 0), to the diffuse and specular sums.
void addLight(int i, vec4 position, vec3 point, vec3 normal, float shininess,
              inout vec3 diffuseLight, inout vec3 specularLight) {
    vec3 toLight = position.w == 0.0 ? position.xyz : position.xyz - point;
    float inverseLength = inversesqrt(dot(toLight, toLight));
    float cosine = dot(normal, toLight) * inverseLength;
    if (cosine > 0.0) {
        diffuseLight += cosine * gl_LightSource[i].diffuse.rgb;
        // The halfway vector of the light and the eye direction (0, 0, 1), both of length
        // 1, has the length sqrt(2 + 2 toLight.z).
        float halfwayCosine = (cosine + normal.z) *
                              inversesqrt(max(2.0 + 2.0 * toLight.z * inverseLength, 1e-12));
        specularLight += highlight(clamp(halfwayCosine, 0.0, 1.0), shininess) *
                         gl_LightSource[i].specular.rgb;
    }
}

void main() {
    vec3 ray = normalize(vec3(gl_FragCoord.xy * rayFromPixel.xy + rayFromPixel.zw, -1.0));
    vec3 centre = sphere.xyz;
    float along = dot(ray, centre);
    float inside = along * along - dot(centre, centre) + sphere.w * sphere.w;
    if (inside < 0.0) {
        discard;
    }
    vec3 point = ray * (along - sqrt(inside));
    vec4 clip = gl_ProjectionMatrix * vec4(point, 1.0);
    float depth = clip.z / clip.w;
    if (depth < -1.0 || depth > 1.0) {
        discard;
    }
    gl_FragDepth = 0.5 * (gl_DepthRange.diff * depth + gl_DepthRange.near + gl_DepthRange.far);
    vec3 normal = (point - centre) / sphere.w;

    vec3 diffuse = bodyColour.rgb;
#ifdef PLAIN_SPHERES
    bool star = false;
    vec3 ambient = bodyColour.rgb;
    vec3 specular = gl_FrontMaterial.specular.rgb;
    vec3 emission = gl_FrontMaterial.emission.rgb;
    float shininess = gl_FrontMaterial.shininess;
#else
    bool star = bodyEmission.a > 1.5;
    vec3 ambient = star ? vec3(0.0) : bodyColour.rgb;
    vec3 specular = star ? vec3(0.0) : vec3(1.0);
    vec3 emission = star ? bodyEmission.rgb : vec3(0.0);
    float shininess = 100.0;
#endif
    vec3 diffuseLight = vec3(0.0);
    vec3 specularLight = vec3(0.0);
    if (lightCount > 0) {
        addLight(0, star ? starLight0 : gl_LightSource[0].position, point, normal, shininess,
                 diffuseLight, specularLight);
    }
    for (int i = 1; i < 8; ++i) {
        if (i >= lightCount) {
            break;
        }
        addLight(i, gl_LightSource[i].position, point, normal, shininess, diffuseLight,
                 specularLight);
    }
    vec3 colour = emission + ambient * sceneAmbient + diffuse * diffuseLight +
                  specular * specularLight;
    colour = clamp(colour, 0.0, 1.0);
    if (fogMode != 0) {
        float eyeDistance = abs(point.z);
        float thickness = gl_Fog.density * eyeDistance;
        float kept = fogMode == 1 ? (gl_Fog.end - eyeDistance) * gl_Fog.scale
                                  : exp(-(fogMode == 3 ? thickness * thickness : thickness));
        colour = mix(gl_Fog.color.rgb, colour, clamp(kept, 0.0, 1.0));
    }
    gl_FragColor = vec4(colour, bodyColour.a);
}
)";

// Both programs are linked with these locations, so draw can set up the vertex arrays in one way
// whichever program it picked.
enum Attribute : GLuint { centreAttribute, placementAttribute, colourAttribute, emissionAttribute };

// In order around the square, as GL_QUADS expects; swapping two neighbours would make the outline
// cross itself. The vertex shader multiplies them by the half width it computes.
constexpr std::array<std::array<GLfloat, 2>, 4> corners = {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};

// The fog the fixed-function pipeline applies now, as the shader numbers it.
int currentFogMode() {
    // 0 makes the shader skip fog altogether. The other numbers select its formula: with GL_EXP2
    // (3), density 0.1 and eye distance 5 give a thickness of 0.5, and exp(-0.25) of the sphere's
    // colour is kept.
    if (glIsEnabled(GL_FOG) == GL_FALSE) {
        return 0;
    }
    GLint mode = GL_EXP;
    glGetIntegerv(GL_FOG_MODE, &mode);
    switch (mode) {
        case GL_LINEAR:
            return 1;
        case GL_EXP2:
            return 3;
        default:
            return 2;
    }
}

// Lights 0 .. n - 1 as far as they are enabled.
int enabledLightCount() {
    // Counting stops at the first disabled light: with lights 0, 1 and 3 enabled the result is 2,
    // and light 3 does not reach the spheres. The limit of 8 matches the loop in the fragment
    // shader.
    int count = 0;
    while (count < 8 && glIsEnabled(GL_LIGHT0 + count) == GL_TRUE) {
        ++count;
    }
    return count;
}

// The ambient light a material meets with the first `lights` lights enabled: the light
// model's and each light's.
std::array<GLfloat, 3> sceneAmbient(int lights) {
    // Four elements because GL writes RGBA, though the alpha is dropped. The sum may exceed 1: the
    // shader clamps only the finished colour, after the material has been applied.
    GLfloat sum[4];
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, sum);
    for (int i = 0; i < lights; ++i) {
        GLfloat ambient[4];
        glGetLightfv(GL_LIGHT0 + i, GL_AMBIENT, ambient);
        for (int e = 0; e < 3; ++e) {
            sum[e] += ambient[e];
        }
    }
    return {sum[0], sum[1], sum[2]};
}

// The perspective of `projection` (column-major, as gluPerspective or glFrustum sets it) in
// `viewport`.
ScreenProjection screenProjection(const GLfloat* projection, const GLint* viewport) {
    // Only the elements a perspective matrix uses are read, so an orthographic projection would
    // not be described correctly. The shifts are zero for a symmetric view, as from
    // gluPerspective, and nonzero for an off-centre glFrustum.
    ScreenProjection screen;
    screen.xScale = projection[0];
    screen.yScale = projection[5];
    screen.xShift = projection[8];
    screen.yShift = projection[9];
    screen.depthScale = projection[10];
    screen.depthOffset = projection[14];
    screen.viewportX = viewport[0];
    screen.viewportY = viewport[1];
    // An empty viewport counts as one pixel, because draw divides by both sides.
    screen.viewportWidth = std::max(viewport[2], 1);
    screen.viewportHeight = std::max(viewport[3], 1);
    return screen;
}

// `point` (x, y, z, w) in the eye coordinates of the column-major `modelView`.
std::array<double, 4> inEyeCoordinates(const GLfloat* modelView,
                                       const std::array<double, 4>& point) {
    // The w of the point decides whether the translation counts. With a matrix that only moves by
    // (0, 0, -10), the position (1, 2, 3, 1) becomes (1, 2, -7, 1), while the direction (1, 2, 3,
    // 0) stays as it is.
    std::array<double, 4> eye{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            eye[row] += static_cast<double>(modelView[column * 4 + row]) * point[column];
        }
    }
    return eye;
}

// Whether GL has `capability` enabled; enables or disables it as asked.
bool setEnabled(GLenum capability, bool enabled) {
    // Read before the change, so that a caller can pass the result back in a second call and leave
    // the capability as it was found.
    const bool was = glIsEnabled(capability) == GL_TRUE;
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
    return was;
}

}  // namespace

// An empty result means the version will do. 2.1 and 3.0 pass, 2.0 and 1.4 do not: the shaders are
// written in GLSL 1.20, the language of OpenGL 2.1.
std::string impostorVersionProblem(int major, int minor) {
    if (major > 2 || (major == 2 && minor >= 1)) {
        return {};
    }
    return messageText(
        {ORBYX_TRANSLATABLE("orbyx",
                            "Fast needs OpenGL 2.1 or later; this display offers %1, so Classic "
                            "is used."),
         {std::to_string(major) + "." + std::to_string(minor)}});
}

SphereImpostors::SphereImpostors() : buffer_(QOpenGLBuffer::VertexBuffer) {
    // draw uploads new contents each time it has something to show, so the data is written once
    // and used for one pass.
    buffer_.setUsagePattern(QOpenGLBuffer::StreamDraw);
}

SphereImpostors::~SphereImpostors() = default;

// Returns an empty string on success, else a translated message for the user. The old programs are
// dropped first and new ones stored only at the very end, so after a failure programs_ is left
// empty rather than half filled. It can be called again, for instance for a new context.
std::string SphereImpostors::prepare() {
    programs_ = {};
    buffer_.destroy();
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    if (context == nullptr) {
        return translated(
            ORBYX_TRANSLATABLE("orbyx", "Fast needs an OpenGL context, so Classic is used."));
    }
    const QSurfaceFormat format = context->format();
    // Checked before any shader is compiled, so that an old display is reported by its version and
    // not by a compiler log.
    if (std::string problem = impostorVersionProblem(format.majorVersion(), format.minorVersion());
        !problem.empty()) {
        return problem;
    }
    const auto shaderProblem = [](const QString& log) {
        return messageText(
            {ORBYX_TRANSLATABLE("orbyx",
                                "Fast could not build its shaders here (%1), so Classic is used."),
             {log.trimmed().toStdString()}});
    };
    // Built in a local array: if the second variant does not link, the first is discarded with it.
    std::array<ImpostorProgram, 2> programs;
    for (std::size_t variant = 0; variant < programs.size(); ++variant) {
        // GLSL requires the version directive ahead of other code, so it is put in front here,
        // followed by the define that selects the variant. The variant's index is the one draw
        // later looks the program up with.
        const std::string fragment = std::string("#version 120\n") +
                                     (variant == plainProgram ? "#define PLAIN_SPHERES\n" : "") +
                                     fragmentShader;
        auto program = std::make_unique<QOpenGLShaderProgram>();
        program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader);
        program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragment.c_str());
        // Locations bound by name take effect at the next link, so these calls must come before
        // it.
        program->bindAttributeLocation("centreRadius", centreAttribute);
        program->bindAttributeLocation("placement", placementAttribute);
        program->bindAttributeLocation("colour", colourAttribute);
        program->bindAttributeLocation("emissionMaterial", emissionAttribute);
        if (!program->link()) {
            return shaderProblem(program->log());
        }
        ImpostorProgram& shaders = programs[variant];
        // Locations exist only once the program is linked. A uniform the variant does not need may
        // have been removed and yield -1, as starLight0 can with PLAIN_SPHERES, where no sphere is
        // a star; setting location -1 does nothing.
        shaders.lightCount = program->uniformLocation("lightCount");
        shaders.sceneAmbient = program->uniformLocation("sceneAmbient");
        shaders.starLight0 = program->uniformLocation("starLight0");
        shaders.fogMode = program->uniformLocation("fogMode");
        shaders.rayFromPixel = program->uniformLocation("rayFromPixel");
        shaders.program = std::move(program);
    }
    if (!buffer_.create()) {
        return shaderProblem({});
    }
    // GL returns the smallest and the largest point size. The largest limits which spheres
    // placeSphere may make sprites.
    GLfloat pointSizes[2] = {1.0f, 1.0f};
    glGetFloatv(GL_ALIASED_POINT_SIZE_RANGE, pointSizes);
    largestSprite_ = pointSizes[1];
    programs_ = std::move(programs);
    return {};
}

// Only queues the sphere; nothing is drawn until draw. Reads four floats from colour and, unless
// emission is null, three from emission. The centre is in the model coordinates of the matrix
// current at draw, not of the one current here.
void SphereImpostors::add(GLfloat x, GLfloat y, GLfloat z, double radius, const float* colour,
                          const float* emission, ImpostorMaterial material) {
    // The placement starts as zeros and is filled by placeSpheres. The material travels in the
    // fourth emission component, where the fragment shader tells a star by a value above 1.5.
    Vertex sphere{{x, y, z, static_cast<GLfloat>(radius)},
                  {},
                  {colour[0], colour[1], colour[2], colour[3]},
                  {0.0f, 0.0f, 0.0f, static_cast<GLfloat>(material)}};
    if (emission != nullptr) {
        // Three components only: a fourth would overwrite the material.
        std::copy(emission, emission + 3, sphere.emission);
    }
    // One plain sphere switches the whole next draw to the plain program, which takes specular,
    // emission and shininess from the GL material. Planets and stars therefore need a draw of
    // their own.
    plainSpheres_ = plainSpheres_ || material == ImpostorMaterial::Plain;
    spheres_.push_back(sphere);
}

// Fills vertices_ with the sprites first, one vertex each, then the squares, four each, and
// returns the number of sprites. Of five spheres, three sprites, one square and one of neither
// kind give 3 + 4 = 7 vertices and the result 3; the last sphere is left out.
std::size_t SphereImpostors::placeSpheres(const GLfloat* modelView,
                                          const ScreenProjection& screen) {
    vertices_.clear();
    quads_.clear();
    for (const Vertex& sphere : spheres_) {
        const std::array<double, 4> eye = inEyeCoordinates(
            modelView, {sphere.centre[0], sphere.centre[1], sphere.centre[2], 1.0});
        // The radius is passed on unscaled, here and in the vertex shader, so the model-view
        // matrix may rotate and move but must not scale.
        const SpherePlacement placement =
            placeSphere({eye[0], eye[1], eye[2]}, sphere.centre[3], screen, largestSprite_);
        if (placement.kind == SpherePlacement::Kind::Sprite) {
            Vertex sprite = sphere;
            sprite.placement[0] = placement.x;
            sprite.placement[1] = placement.y;
            // A side above zero is how the vertex shader recognises a sprite.
            sprite.placement[2] = placement.side;
            vertices_.push_back(sprite);
        } else if (placement.kind == SpherePlacement::Kind::Quad) {
            // Squares are set aside by index so that the sprites stay contiguous. The subtraction
            // needs `sphere` to be a reference into spheres_; with a copy it would be meaningless.
            quads_.push_back(&sphere - spheres_.data());
        }
    }
    const std::size_t sprites = vertices_.size();
    for (const std::size_t index : quads_) {
        // Its third placement component is still the zero from add, which sends the vertex shader
        // down the path for squares.
        Vertex corner = spheres_[index];
        for (const auto& [across, up] : corners) {
            corner.placement[0] = across;
            corner.placement[1] = up;
            vertices_.push_back(corner);
        }
    }
    return sprites;
}

// Draws what was queued since the last call and leaves the queue empty on every path, even when
// nothing can be drawn. starLight0 is the position of light 0 as stars see it, in model
// coordinates; without it they get a light shining along the eye's z axis.
void SphereImpostors::draw(const GLfloat* starLight0) {
    const ImpostorProgram& shaders =
        programs_[plainSpheres_ ? plainProgram : planetsAndStarsProgram];
    // Reset only after the program has been chosen, and before the early returns, so that the next
    // batch starts afresh.
    plainSpheres_ = false;
    if (!ready() || spheres_.empty()) {
        spheres_.clear();
        return;
    }
    GLfloat modelView[16];
    GLfloat projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Also the source of rayFromPixel below. For a viewport 800 wide starting at 0, with xScale 1
    // and no shift, the factor is 2 / 800 = 0.0025 and the offset -1, so window x 600 gives a ray
    // x of 0.5.
    const ScreenProjection screen = screenProjection(projection, viewport);
    const std::size_t sprites = placeSpheres(modelView, screen);
    // Not before placeSpheres, which reads the queue; vertices_ now holds copies of all that is
    // needed.
    spheres_.clear();
    if (vertices_.empty()) {
        return;
    }
    // Into eye coordinates, as glLightfv puts a position.
    const std::array<double, 4> light0 =
        starLight0 == nullptr ? std::array<double, 4>{0.0, 0.0, 1.0, 0.0}
                              : inEyeCoordinates(modelView, {starLight0[0], starLight0[1],
                                                             starLight0[2], starLight0[3]});
    QOpenGLFunctions& gl = *QOpenGLContext::currentContext()->functions();
    QOpenGLShaderProgram& program = *shaders.program;
    // The same count serves the shader's loop and the ambient sum, so both cover the same lights.
    const int lights = enabledLightCount();
    const std::array<GLfloat, 3> ambient = sceneAmbient(lights);
    program.bind();
    program.setUniformValue(shaders.lightCount, lights);
    program.setUniformValue(shaders.sceneAmbient, ambient[0], ambient[1], ambient[2]);
    program.setUniformValue(shaders.starLight0, static_cast<GLfloat>(light0[0]),
                            static_cast<GLfloat>(light0[1]), static_cast<GLfloat>(light0[2]),
                            static_cast<GLfloat>(light0[3]));
    program.setUniformValue(shaders.fogMode, currentFogMode());
    // x = (2 (column - x0) / width - 1 + xShift) / xScale at z = -1, the same for y.
    program.setUniformValue(
        shaders.rayFromPixel, static_cast<GLfloat>(2.0 / (screen.viewportWidth * screen.xScale)),
        static_cast<GLfloat>(2.0 / (screen.viewportHeight * screen.yScale)),
        static_cast<GLfloat>(
            (-2.0 * screen.viewportX / screen.viewportWidth - 1.0 + screen.xShift) / screen.xScale),
        static_cast<GLfloat>(
            (-2.0 * screen.viewportY / screen.viewportHeight - 1.0 + screen.yShift) /
            screen.yScale));
    // Must stay bound while the attributes are set up: GL then takes the pointers given to it as
    // byte offsets into this buffer.
    buffer_.bind();
    buffer_.allocate(vertices_.data(), static_cast<int>(vertices_.size() * sizeof(Vertex)));
    const auto attribute = [&](GLuint index, int size, std::size_t offset) {
        gl.glEnableVertexAttribArray(index);
        gl.glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                 reinterpret_cast<const void*>(offset));
    };
    attribute(centreAttribute, 4, offsetof(Vertex, centre));
    attribute(placementAttribute, 3, offsetof(Vertex, placement));
    attribute(colourAttribute, 4, offsetof(Vertex, colour));
    attribute(emissionAttribute, 4, offsetof(Vertex, emission));
    // Sprites are squares of the side the shader gives them.
    const bool pointSizes = setEnabled(GL_VERTEX_PROGRAM_POINT_SIZE, true);
    const bool pointSprites = setEnabled(GL_POINT_SPRITE, true);
    gl.glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(sprites));
    // Starts where the sprites end, and the remaining count is a multiple of four. If either kind
    // is absent, its count is 0 and that call draws nothing.
    gl.glDrawArrays(GL_QUADS, static_cast<GLint>(sprites),
                    static_cast<GLsizei>(vertices_.size() - sprites));
    setEnabled(GL_POINT_SPRITE, pointSprites);
    setEnabled(GL_VERTEX_PROGRAM_POINT_SIZE, pointSizes);
    // Arrays left enabled would still be read by later drawing that knows nothing of them.
    for (const GLuint index :
         {centreAttribute, placementAttribute, colourAttribute, emissionAttribute}) {
        gl.glDisableVertexAttribArray(index);
    }
    // With the buffer still bound, later code passing client memory pointers would have them read
    // as offsets; with the program bound, fixed-function drawing such as gluSphere would run
    // through these shaders.
    buffer_.release();
    program.release();
}

}  // namespace orbyx
