#pragma once

#include <memory>

#include "platform/relaxed_atomic.h"

namespace orbyx {

// Position units per display unit is 1 / displayScale; the build step seeds the display
// coordinates with x * initialDisplayScale (that is, x / 632390).
inline constexpr double displayScale = 2.3719540157181486e-05;
inline constexpr double initialDisplayScale = 1.5813026771454325e-06;
inline constexpr int maxStarLights = 8;

// The flat per-body arrays of one run; index 0 is the newest body. Every array has n
// elements and comes from allocateZeroed. Elements that threads read outside the frame
// handshake (bodyX/bodyY, display and interact coordinates) are accessed with
// loadRelaxed/storeRelaxed. The arrays are released when the last holder lets go.
struct BodyArrays {
    int n = 0;
    double* bodyX = nullptr;
    double* bodyY = nullptr;
    double* bodyMass = nullptr;
    double* bodyRadius = nullptr;
    const float** bodyColour = nullptr;
    const float** bodyEmission = nullptr;  // only when starsLight was set at the start
    int* bodyIsStar = nullptr;             // only when starsLight was set at the start
    float* displayX = nullptr;
    float* displayY = nullptr;
    float* interactX = nullptr;
    float* interactY = nullptr;

    BodyArrays() = default;
    BodyArrays(const BodyArrays&) = delete;
    BodyArrays& operator=(const BodyArrays&) = delete;
    ~BodyArrays();
};

// Process-wide star tables: entry k belongs to the k-th light-giving star in array order.
// starLightPositions x and y are written by the RenderThread and read by the draw.
extern int starIndices[maxStarLights];
extern float starLightPositions[maxStarLights][4];

// Display position of the centre-of-mass marker, written by the lit RenderThread.
extern RelaxedAtomic<float> cmDisplayX;
extern RelaxedAtomic<float> cmDisplayY;

// Builds the arrays from the BodyList (n = bodyCount, n >= 1), walking from the head. With
// starsLight set it also builds bodyEmission and bodyIsStar and enters the first eight stars
// into the star tables.
std::shared_ptr<BodyArrays> buildBodyArrays();

// The arrays of the live run, shared by every thread and draw that reads them. The
// SimulationThread publishes them before it sets simulationRunning and withdraws them when
// the run ends; a holder keeps them alive after the withdrawal.
void publishBodyArrays(std::shared_ptr<BodyArrays> arrays);
std::shared_ptr<BodyArrays> currentBodyArrays();

// The bodies of `arrays` that readers walk: bodyCount, but never more than n, since the
// BodyList can change (it is cleared when a run ends) while a holder still reads them.
int liveBodyCount(const BodyArrays& arrays);

// Centre of mass of the published positions, summed in index order over bodyCount bodies
// and divided by totalMass. With totalMass 0 (no bodies, or every body massless) the
// division would not give a finite point: the plain mean of the positions is returned
// instead, and the origin when there are no bodies.
double centreOfMassX(const BodyArrays& arrays);
double centreOfMassY(const BodyArrays& arrays);

}  // namespace orbyx
