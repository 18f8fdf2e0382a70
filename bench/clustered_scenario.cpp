/*
 * Builds the scenario in the shared bodyList, saves it with the current settings and empties the
 * list, so bodies the caller had there are lost. Each pass of the outer loop places a star through
 * addBody, then its planets. Their velocities are set afterwards, since addBody takes none.
 */
#include "clustered_scenario.h"

#include <cmath>
#include <numbers>
#include <random>

#include "model/body_list.h"
#include "model/colour_table.h"
#include "model/settings.h"
#include "scenario/scenario_file.h"

namespace orbyx {

namespace {

constexpr int clusters = 8;
constexpr double clusterDistance = 4e5;
constexpr double starMass = 100.0;  // builder mass classes
constexpr double planetMass = 1e-3;

Body* addBody(double x, double y, double radius, double mass, int colour, int star) {
    Body* body = createBody(nullptr, x, y, radius, colourTable[colour].colour, mass, colour);
    // Counted before makeStar, so a star's number includes itself.
    if (star != 0) {
        bodyList.starCount = bodyList.starCount + 1;
    }
    makeStar(body, star, colourTable[colour].emission, bodyList.starCount);
    return body;
}

}  // namespace

bool writeClusteredScenario(const std::string& path, int bodies) {
    clearBodies(bodyList);
    // Seeded with the body count, so equal counts repeat the same draws.
    std::mt19937 random(bodies);
    std::uniform_real_distribution<double> orbitRadius(2e4, 1.2e5);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
    for (int c = 0; c < clusters && c < bodies; ++c) {
        const double a = 2.0 * std::numbers::pi * c / clusters;
        const double cx = clusterDistance * std::cos(a);
        const double cy = clusterDistance * std::sin(a);
        const Body* star = addBody(cx, cy, 0.5, starMass, 6, 1);
        // The remainder goes one each to the first clusters: 20 bodies leave 12 planets, so
        // clusters 0 to 3 get two and the others one.
        const int planets = (bodies - clusters) / clusters + (c < (bodies - clusters) % clusters);
        for (int p = 0; p < planets; ++p) {
            const double r = orbitRadius(random);
            const double phi = angle(random);
            const double speed = std::sqrt(star->mass / r);
            Body* planet = addBody(cx + r * std::cos(phi), cy + r * std::sin(phi), 0.1, planetMass,
                                   1 + p % 5, 0);
            // Perpendicular to the radius, giving a counter-clockwise orbit.
            planet->vx = -speed * std::sin(phi);
            planet->vy = speed * std::cos(phi);
        }
    }
    const bool written = !writeScenario(path, settings, bodyList);
    clearBodies(bodyList);
    return written;
}

}  // namespace orbyx
