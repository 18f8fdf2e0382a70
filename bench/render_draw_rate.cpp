// Measures how many frames per second the 3D view draws for a given number of bodies, at the
// default slices and stacks, with a producer that publishes a new frame as soon as the last
// one was taken (so drawing is the only limit), once with the spheres tessellated in every
// frame, once replayed from the view's sphere cache, and once from the cache with every body
// circling the origin and leaving a trail of trailFrames frames, once the trails are full. Usage:
// render_draw_rate [BODIES...]
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// Bodies on a grid over the visible part of the plane; every 25th body is a star.
void placeBodies(int count) {
    const int columns = 40;
    for (int i = 0; i < count; ++i) {
        const double x = -10.0 + 20.0 * (i % columns) / (columns - 1);
        const double y = -4.0 + 0.8 * (i / columns);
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

constexpr int trailFrames = 300;

// With trails the bodies go round the origin once in trailFrames frames.
double measureDrawRate(int bodies, SphereCache::Mode mode, bool trails = false) {
    bodyList.starCount = 0;
    placeBodies(bodies);
    settings.trailLength = trails ? trailFrames : 0;
    Run run(bodyList, trails ? testing::circlingSimulation(trailFrames)
                             : Run::SimulationProcedure(testing::scriptedSimulation));
    RenderWindow window(run);
    window.sphereCache().setMode(mode);
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 0.0;
    }
    if (trails) {
        window.executeCommand(cmdShowTrails);
    }
    testing::scriptedFramesPublished = 0;
    window.executeCommand(cmdRun);
    QTest::qWait(500);
    // Measured once the trails are full.
    if (trails &&
        !QTest::qWaitFor([] { return testing::scriptedFramesPublished > trailFrames; }, 300000)) {
        return 0.0;
    }
    const int first = window.scenesPainted();
    QElapsedTimer timer;
    timer.start();
    QTest::qWait(3000);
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
        counts = {100, 1000, 3000};
    }
    // Unpaced, so that drawing is the only limit.
    settings.frameRateLimit = 0;
    for (const int bodies : counts) {
        const double tessellated = measureDrawRate(bodies, SphereCache::Mode::TessellateEachDraw);
        const double cached = measureDrawRate(bodies, SphereCache::Mode::Cached);
        const double trails = measureDrawRate(bodies, SphereCache::Mode::Cached, true);
        std::printf(
            "bodies %5d  slices %d  stacks %d  tessellated %8.1f frames/s  cached %8.1f "
            "frames/s  %5.2fx  cached with trails of %d frames %8.1f frames/s\n",
            bodies, settings.slices.get(), settings.stacks.get(), tessellated, cached,
            tessellated > 0.0 ? cached / tessellated : 0.0, trailFrames, trails);
    }
    return 0;
}
