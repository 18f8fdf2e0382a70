// Measures how many scenes per second the 3D view paints for a given number of bodies, with
// each sphere drawing of the Rendering page, side by side in one run, with a producer that
// publishes a new frame as soon as the last one was taken (so drawing is the only limit).
// Each size is measured once without trails and, up to 3000 bodies, once with every body
// circling the origin and leaving a trail of trailFrames frames, once the trails are full.
// A scene counts when the view has painted and shown it; the application's own event loop
// runs meanwhile. Usage:
// render_draw_rate [BODIES...]   (default 100 1000 3000 10000)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "controls/sphere_drawings.h"
#include "frames/reference_frames.h"
#include "model/body_list.h"
#include "model/colour_table.h"
#include "model/settings.h"
#include "sim/run.h"
#include "support/scripted_simulation.h"
#include "ui/surface_format.h"
#include "view3d/render_window.h"

namespace {

using namespace orbyx;

// Bodies on a grid over the part of the plane the default camera shows; every 25th of the
// first 200 is a star (eight lights).
void placeBodies(int count) {
    const int columns = std::max(40, static_cast<int>(std::sqrt(count * 1.5)));
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const double x = -10.0 + 20.0 * (i % columns) / (columns - 1);
        const double y = -4.0 + 24.0 * (i / columns) / std::max(rows, 2);
        const int colour = i % colourCount;
        Body* body = createBody(nullptr, x / displayScale, y / displayScale, 0.2,
                                colourTable[colour].colour, 1.0, colour);
        const bool star = i % 25 == 0 && bodyList.starCount < maxStarLights;
        if (star) {
            bodyList.starCount = bodyList.starCount + 1;
        }
        makeStar(body, star ? 1 : 0, colourTable[colour].emission, bodyList.starCount);
    }
}

// Runs the application's event loop, as the program does, until `done` holds (checked every
// 10 ms) or `ms` milliseconds have passed. QTest's waits would not do: between their rounds of
// events they sleep 10 ms, so a draw request that arrives then waits, as it never does in the
// program.
bool runEventLoop(int ms, const std::function<bool()>& done = [] { return false; }) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    check.start(10);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

constexpr int trailFrames = 300;
constexpr int trailsUpTo = 3000;

// Scenes per second painted over three seconds; with trails the bodies go round the origin
// once in trailFrames frames.
double measureDrawRate(int bodies, int drawing, bool trails) {
    bodyList.starCount = 0;
    placeBodies(bodies);
    settings.sphereDrawing = drawing;
    settings.trailLength = trails ? trailFrames : 0;
    Run run(bodyList, trails ? testing::circlingSimulation(trailFrames)
                             : Run::SimulationProcedure(testing::scriptedSimulation));
    RenderWindow window(run);
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 0.0;
    }
    if (trails) {
        window.executeCommand(cmdShowTrails);
    }
    testing::scriptedFramesPublished = 0;
    window.executeCommand(cmdRun);
    runEventLoop(500);
    // Measured once the trails are full.
    if (trails &&
        !runEventLoop(300000, [] { return testing::scriptedFramesPublished > trailFrames; })) {
        return 0.0;
    }
    const int first = window.scenesPainted();
    QElapsedTimer timer;
    timer.start();
    runEventLoop(3000);
    const int drawn = window.scenesPainted() - first;
    return drawn * 1000.0 / static_cast<double>(timer.elapsed());
}

}  // namespace

int main(int argc, char** argv) {
    requestGlSurfaceFormat();
    QApplication app(argc, argv);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) {
        counts = {100, 1000, 3000, 10000};
    }
    // Unpaced, so that drawing is the only limit.
    settings.frameRateLimit = 0;
    const auto drawings = sphereDrawings();
    for (const int bodies : counts) {
        for (const bool trails : {false, true}) {
            if (trails && bodies > trailsUpTo) {
                continue;
            }
            std::vector<double> rates;
            for (int row = 0; row < static_cast<int>(drawings.size()); ++row) {
                rates.push_back(measureDrawRate(bodies, row, trails));
                std::printf("bodies %d drawing %s%s %.1f frames/s\n", bodies, drawings[row].label,
                            trails ? " with trails" : "", rates.back());
                std::fflush(stdout);
            }
            std::printf("bodies %d %s: %s / %s = %.2fx\n", bodies,
                        trails ? "with trails" : "without trails", drawings[0].label,
                        drawings[1].label, rates[1] > 0.0 ? rates[0] / rates[1] : 0.0);
        }
    }
    return 0;
}
