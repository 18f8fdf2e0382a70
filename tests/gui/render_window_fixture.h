#pragma once

#include <QScreen>
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/window_placement.h"
#include "frames/reference_frames.h"
#include "model/colour_table.h"
#include "support/model_fixture.h"
#include "support/polling.h"
#include "support/scripted_simulation.h"
#include "ui/view_readiness.h"
#include "view3d/render_window.h"
#include "view_waits.h"

namespace orbyx {

constexpr int colourYellow = 6;

inline int brightness(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

inline int brightPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += brightness(image.pixel(x, y)) > 60 ? 1 : 0;
        }
    }
    return count;
}

class RenderWindowTest : public testing::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        resetWindowPlacement();
        viewReadiness.renderWindowReady = 0;
        viewReadiness.interactWindowReady = 0;
        testing::scriptedFramesPublished = 0;
    }
    void TearDown() override {
        closeRun();
        ModelTest::TearDown();
        resetWindowPlacement();
    }

    // A fresh run whose SimulationThread publishes the bodies' starting positions.
    orbyx::Run& newRun() {
        if (!run) {
            run = std::make_unique<orbyx::Run>(bodyList, testing::scriptedSimulation);
        }
        return *run;
    }

    // Opens a RenderWindow for a fresh run, as File > New does.
    RenderWindow& open() {
        window = std::make_unique<RenderWindow>(newRun());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(glReady(*window));
        return *window;
    }

    // A body whose Fixed-frame display position is (x, y).
    static Body* addDisplayBody(double x, double y, double radius, int colour = colourWhite,
                                bool star = false, double mass = 1.0) {
        Body* body = createBody(nullptr, x / displayScale, y / displayScale, radius,
                                colourTable[colour].colour, mass, colour);
        if (star) {
            bodyList.starCount = bodyList.starCount + 1;
        }
        makeStar(body, star ? 1 : 0, colourTable[colour].emission, bodyList.starCount);
        return body;
    }

    void runAndDraw() {
        clickToolbarButton(*window, cmdRun);
        ASSERT_TRUE(drawsAdvance(*window, 2));
    }

    QImage frame() const { return window->glView()->readFrame(); }

    // Waits until what the screen shows of the window satisfies `holds`. Other test
    // processes may open windows on the same screen, so the window is raised for each look.
    bool screenEventually(const std::function<bool(const QImage&)>& holds) {
        return QTest::qWaitFor(
            [&] {
                window->raise();
                QCoreApplication::processEvents();
                return holds(window->screen()->grabWindow(window->winId()).toImage());
            },
            testing::waitMs);
    }

    // The pixel in which the camera puts the display point (x, y, z), device pixels.
    QPoint projected(double x, double y, double z = 0.0) const {
        const QPointF point = projectedPoint(x, y, z);
        return QPoint(static_cast<int>(point.x()), static_cast<int>(point.y()));
    }

    // Where the camera puts the display point (x, y, z), in device pixels of the view.
    QPointF projectedPoint(double x, double y, double z = 0.0) const {
        const double angle = settings.cameraRotate * std::numbers::pi / 180.0;
        const double eyeX = x;
        const double eyeY = y * std::cos(angle) - z * std::sin(angle);
        const double eyeZ = y * std::sin(angle) + z * std::cos(angle) + settings.cameraTranslate;
        const double width = window->glView()->width();
        const double height = window->glView()->height();
        const double f = 1.0 / std::tan(settings.fieldOfView * std::numbers::pi / 360.0);
        const double ndcX = f / (width / height) * eyeX / -eyeZ;
        const double ndcY = f * eyeY / -eyeZ;
        const double ratio = window->glView()->devicePixelRatioF();
        return QPointF((ndcX + 1.0) / 2.0 * width * ratio, (1.0 - ndcY) / 2.0 * height * ratio);
    }

    QRgb pixelAt(double x, double y, double z = 0.0) const {
        return frame().pixel(projected(x, y, z));
    }

    // The brightest pixel within `radius` device pixels of a point.
    static int peakBrightness(const QImage& image, QPoint centre, int radius) {
        int peak = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint p = centre + QPoint(dx, dy);
                if (image.rect().contains(p)) {
                    peak = std::max(peak, brightness(image.pixel(p)));
                }
            }
        }
        return peak;
    }

    // As File > Close: the run ends (its views end their threads first), then the views go.
    virtual void closeRun() {
        if (run) {
            run->end();
        }
        window.reset();
        run.reset();
    }

    std::unique_ptr<orbyx::Run> run;
    std::unique_ptr<RenderWindow> window;
};

}  // namespace orbyx
