// The Fast and the Classic sphere drawing paint the same frame alike.
#include <QTest>

#include <cmath>
#include <string>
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

    // The square in which the camera shows a body, with a margin.
    QRect squareOf(const DrawnBody& body) const {
        const QPointF centre = projectedPoint(body.x, body.y);
        const QPointF edge = projectedPoint(body.x + body.radius, body.y);
        const int half = static_cast<int>(std::abs(edge.x() - centre.x()) * 1.3) + 4;
        return QRect(static_cast<int>(centre.x()) - half, static_cast<int>(centre.y()) - half,
                     2 * half + 1, 2 * half + 1);
    }
};

// Planets and stars of several sizes and colours, with the centre-of-mass rod between them,
// in the lit and the plain scene: every sphere has the same centre and radius within a pixel
// and about the same colour both ways, and every pixel away from the spheres is the same.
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
        for (const DrawnBody& body : bodies) {
            addDisplayBody(body.x, body.y, body.radius, body.colour, body.star, body.mass);
        }
        open();
        runAndDraw();
        window->executeCommand(cmdShowCm);
        clickToolbarButton(*window, cmdStop);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->renderThread()->heldAtPausePoint(); },
                                    testing::waitMs));
        const QImage classic = drawnWith(classicDrawing);
        const QImage fast = drawnWith(fastDrawing);
        ASSERT_EQ(classic.size(), fast.size());

        std::vector<QRect> squares;
        for (const DrawnBody& body : bodies) {
            SCOPED_TRACE(std::to_string(body.x) + ", " + std::to_string(body.y));
            squares.push_back(squareOf(body));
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
}

}  // namespace orbyx
