#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/block_pool.h"
#include "sim/integration_scheme.h"
#include "sim/wide_arithmetic.h"

namespace orbyx {

struct BodyArrays;
struct BodyList;
struct Settings;

// Systems of at least this many bodies sum each step's pull in blocks of pullBlockSize bodies
// and may share the step and the set-up among threads; smaller ones run on the calling
// thread exactly as without blocks. Below about this size handing a step to other threads
// (about a microsecond) costs more than it saves.
inline constexpr int parallelStepThreshold = 2048;
// Small enough for the blocks of a large system to be shared evenly among its threads, large
// enough for the loop over a block to run at full speed.
inline constexpr int pullBlockSize = 256;

// The integrator's private state for one run: an individual-time-step scheme with a
// fourth-order force polynomial in divided-difference form. Every array holds n doubles from
// allocateZeroed; the record is owned by the SimulationThread and nothing is allocated after
// startIntegrator.
struct IntegratorState {
    int n = 0;
    const double* bodyMass = nullptr;  // the run's bodyMass array, not owned
    const Settings* live = nullptr;    // accuracy, softening and timeStep, read at every use
    bool wideArithmetic = false;       // the step's pair loop in its AVX2 and FMA form

    double* baseX = nullptr;  // position at bodyTime
    double* baseY = nullptr;
    double* baseVx = nullptr;  // velocity at bodyTime
    double* baseVy = nullptr;
    double* bodyTime = nullptr;   // time of the body's last correction
    double* prevTime1 = nullptr;  // the three correction times before it, most recent first
    double* prevTime2 = nullptr;
    double* prevTime3 = nullptr;
    double* bodyStep = nullptr;
    double* halfAccX = nullptr;  // half the acceleration at bodyTime
    double* halfAccY = nullptr;
    double* jerkSixthX = nullptr;  // a sixth of its first time derivative
    double* jerkSixthY = nullptr;
    double* diff1X = nullptr;  // divided differences of the acceleration
    double* diff1Y = nullptr;
    double* diff2X = nullptr;
    double* diff2Y = nullptr;
    double* diff3X = nullptr;
    double* diff3Y = nullptr;
    double* predX = nullptr;  // scratch: every body predicted to the time of the current step
    double* predY = nullptr;

    // Tournament tree over the next times bodyTime + bodyStep: node 1 is the root, node m
    // has children 2m and 2m + 1, leaf treeLeaves + i is body i (-1 past the last body).
    // Each node holds the body with the earliest next time below it.
    int treeLeaves = 0;
    int* nextBodyTree = nullptr;

    // From parallelStepThreshold bodies on: the step's pull of each block of pullBlockSize
    // bodies, x, y and its smallest squared distance, in block order (a thread writes the blocks of
    // its share side by side, and the caller reads them all), and the pool that runs the blocks
    // when more than one thread is used. pullBlocks is 0 below the threshold.
    int pullBlocks = 0;
    double* blockPull = nullptr;
    std::unique_ptr<BlockPool> pool;

    // Written at every step: on a cache line of their own, away from the fields above that
    // the pool's workers read at every step.
    alignas(64) double simTime = 0.0;  // time of the latest step
    std::int64_t stepCount = 0;        // steps taken since the start of the run
    // While merging on contact the step's pull also keeps its smallest distance; a pair it
    // found within the merge distance.
    bool watchCloseBodies = false;
    std::optional<ClosePair> closePair;
};

// Allocates the private arrays for arrays.n bodies and takes the starting positions and
// velocities from `bodies`, walked from its head as the arrays were built. simTime = 0. The
// state reads accuracy, softening and timeStep from `live` at every use from then on.
void prepareIntegrator(IntegratorState& state, const BodyArrays& arrays, const BodyList& bodies,
                       const Settings& live);

// Computes the starting force polynomials and steps from the prepared state (O(n^2)). From
// parallelStepThreshold bodies on it starts the run's pool of threadCount threads (0: one per
// available processor; never more than a step has blocks), which the set-up shares, and every
// step too when threadCount is above 0. Results do not depend on threadCount.
void startIntegrator(IntegratorState& state, int threadCount);

// Writes every body's position at frameTime, from its own fifth-order series, into
// bodyX/bodyY (whole-value stores: other threads read them outside the frame handshake).
void publishPositions(const IntegratorState& state, double frameTime, double* bodyX, double* bodyY);

// Writes every body's velocity at time, the derivative of the series publishPositions uses.
void evaluateVelocities(const IntegratorState& state, double time, double* vx, double* vy);

// Advances the body with the earliest next time, nextBody(state), by one step; simTime
// becomes that time. When nextStepVanishes(state) the step would divide by zero: it is not
// taken, nothing changes and the result is false.
bool stepOneBody(IntegratorState& state);

// The body that stepOneBody advances next.
int nextBody(const IntegratorState& state);

// True when the step of nextBody(state) is below the rounding of its time (bodyTime +
// bodyStep == bodyTime).
bool nextStepVanishes(const IntegratorState& state);

// About how many steps carry every body from its own time to `time` with steps of their
// present sizes: the sum over bodies of (time - bodyTime) / bodyStep, a body already past
// `time` counting none.
double stepsToReach(const IntegratorState& state, double time);

// Starts the integrator afresh at change.time from the state of change.arrays.n bodies (the
// bodies of the run changed), as startIntegrator does at 0; keeps the step count.
void restartIntegrator(IntegratorState& state, const BodiesChange& change, int threadCount);

// Releases the private arrays and leaves an empty record.
void releaseIntegrator(IntegratorState& state);

// The classic scheme's record: an individual-time-step scheme with a fourth-order force
// polynomial, each step advancing the one body whose next time is earliest.
extern const IntegrationScheme classicScheme;

}  // namespace orbyx
