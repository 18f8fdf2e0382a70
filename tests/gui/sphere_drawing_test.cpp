// The Fast and the Classic sphere drawing paint the same frame alike.
#include <QTest>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "controls/sphere_drawings.h"
#include "model/settings.h"
#include "render_window_fixture.h"
#include "sphere_pixels.h"

namespace orbyx {

namespace {

constexpr int fastDrawing = 0;
const int classicDrawing = classicDrawingRow();
// Classic lights the corners of its polygons and interpolates, Fast lights every pixel: the
// mean colours of a sphere differ by a few levels.
constexpr double colourTolerance = 12.0;

struct DrawnBody {
    double x, y, radius;
    int colour;
    bool star;
    double mass;
};

}  // namespace

class SphereDrawingTest : public RenderWindowTest {
protected:
    // The frame drawn with a sphere drawing (a row of the page's table).
    QImage drawnWith(int drawing) {
        settings.sphereDrawing = drawing;
        window->applyRenderSettingsMessage();
        // A grab paints the stopped frame afresh.
        return window->glView()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    // The square in which the camera shows a body, with a margin, within the view.
    QRect squareOf(const DrawnBody& body, const QImage& image) const {
        const QPointF centre = projectedPoint(body.x, body.y);
        const QPointF edge = projectedPoint(body.x + body.radius, body.y);
        const int half = static_cast<int>(std::abs(edge.x() - centre.x()) * 1.3) + 4;
        const QRect square(static_cast<int>(centre.x()) - half, static_cast<int>(centre.y()) - half,
                           2 * half + 1, 2 * half + 1);
        return square.intersected(image.rect());
    }

    // Runs the bodies in the current scene and draws the stopped frame both ways (Classic,
    // then Fast).
    std::pair<QImage, QImage> drawnBothWays(const std::vector<DrawnBody>& bodies) {
        for (const DrawnBody& body : bodies) {
            addDisplayBody(body.x, body.y, body.radius, body.colour, body.star, body.mass);
        }
        open();
        runAndDraw();
        window->executeCommand(cmdShowCm);
        clickToolbarButton(*window, cmdStop);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->renderThread()->heldAtPausePoint(); },
                                    testing::waitMs));
        return {drawnWith(classicDrawing), drawnWith(fastDrawing)};
    }

    // Every sphere in the same place and about the same colour both ways, every pixel away
    // from the spheres the same.
    void expectDrawnAlike(const std::vector<DrawnBody>& bodies) {
        const auto [classic, fast] = drawnBothWays(bodies);
        ASSERT_EQ(classic.size(), fast.size());
        std::vector<QRect> squares;
        for (const DrawnBody& body : bodies) {
            SCOPED_TRACE(std::to_string(body.x) + ", " + std::to_string(body.y));
            squares.push_back(squareOf(body, fast));
            const SphereSeen classicSphere = seeSphere(classic, squares.back());
            const SphereSeen fastSphere = seeSphere(fast, squares.back());
            ASSERT_GT(classicSphere.radius, 3.0);
            expectSamePlace(classicSphere, fastSphere);
            expectColoursNear(classicSphere.mean, fastSphere.mean, colourTolerance);
        }
        // The rod and the background, everywhere but around the spheres.
        EXPECT_TRUE(withSquaresFrom(classic, fast, squares) == fast);
        closeRun();
    }
};

// Planets and stars of several sizes and colours, with the centre-of-mass rod between them,
// in the lit and the plain scene.
TEST_F(SphereDrawingTest, FastAndClassicDrawTheSameFrameAlike) {
    const std::vector<DrawnBody> bodies = {
        {-6.0, 0.0, 0.8, colourWhite, false, 1.0},
        {-2.0, 3.0, 0.5, colourYellow, true, 1.0},
        {2.0, 0.0, 1.0, 3, false, 5.0},
        {5.0, 4.0, 0.6, 2, false, 1.0},
        {-7.0, 7.0, 0.7, 4, true, 1.0},
    };
    for (const int starsLight : {1, 0}) {
        SCOPED_TRACE(starsLight);
        settings.starsLight = starsLight;
        expectDrawnAlike(bodies);
    }
}

// A sphere whose centre lies beyond the view's left edge (a point there would be dropped
// whole) is drawn as Classic draws it.
TEST_F(SphereDrawingTest, FastDrawsASphereCutByTheEdgeAsClassicDoes) {
    settings.starsLight = 1;
    const double radius = 1.0;
    addDisplayBody(0.0, 0.0, radius);
    open();
    // The centre 0.4 of the sphere's radius to the left of the view.
    double x = 0.0;
    while (projectedPoint(x, 0.0).x() >
           -0.4 * (projectedPoint(x + radius, 0.0).x() - projectedPoint(x, 0.0).x())) {
        x -= 0.01;
    }
    closeRun();
    clearBodies(bodyList);
    expectDrawnAlike({{x, 0.0, radius, 3, false, 1.0}, {2.0, 2.0, 0.5, colourYellow, true, 1.0}});
}

// A sphere wider than the largest point: Fast shows its true silhouette (Classic's polygons
// fall a few percent inside it at this size) in Classic's colours, and the rest alike.
TEST_F(SphereDrawingTest, FastDrawsASphereWiderThanAnyPointWhole) {
    settings.starsLight = 1;
    const DrawnBody closeUp{0.0, 0.0, 8.0, colourWhite, false, 1.0};
    const auto [classic, fast] = drawnBothWays({closeUp});
    ASSERT_EQ(classic.size(), fast.size());
    const QRect square = squareOf(closeUp, fast);
    const SphereSeen classicSphere = seeSphere(classic, square);
    const SphereSeen fastSphere = seeSphere(fast, square);
    // Seen from the distance d, a sphere of radius r subtends sin(a) = r / d; at the centre
    // of the view its silhouette's radius is f tan(a) pixels.
    const double distance = -settings.cameraTranslate;
    const double focal =
        fast.height() / 2.0 / std::tan(settings.fieldOfView * std::numbers::pi / 360.0);
    const double silhouette =
        focal * closeUp.radius / std::sqrt(distance * distance - closeUp.radius * closeUp.radius);
    ASSERT_GT(2.0 * silhouette, 255.0);
    EXPECT_NEAR(fastSphere.radius, silhouette, 1.0);
    EXPECT_NEAR(classicSphere.radius, silhouette, 0.05 * silhouette);
    expectColoursNear(classicSphere.mean, fastSphere.mean, colourTolerance);
    EXPECT_TRUE(withSquaresFrom(classic, fast, {square}) == fast);
}

}  // namespace orbyx
