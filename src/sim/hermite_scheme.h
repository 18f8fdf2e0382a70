#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/block_pool.h"
#include "sim/integration_scheme.h"

namespace orbyx {

struct BodyArrays;
struct BodyList;
struct Settings;

// With a named thread count a block shares its bodies among the run's threads from this many
// pair evaluations on (bodies due times bodies, about 30 microseconds on one thread); a smaller
// block runs on the SimulationThread alone, since handing it over would cost about as much as
// it saves.
inline constexpr double hermiteSharedBlockPairs = 32768.0;
// With the default thread count only from this many (about a quarter of a millisecond on one
// thread): on a machine whose cores other programs keep busy, waiting for a worker they hold up
// costs smaller blocks more than sharing saves.
inline constexpr double hermiteDefaultSharedBlockPairs = 262144.0;

// The private state of one run of the Hermite scheme: a fourth-order Hermite
// predictor-corrector with individual block steps. Every body's step is a power of two at most
// maxStep, and its time is always a whole multiple of its step, so bodies fall due together in
// blocks. Each body carries its polynomial at its own time: position, velocity, acceleration
// and its first three time derivatives (jerk, snap, crackle). Every array holds n doubles
// from allocateZeroed; nothing is allocated after hermiteStart.
struct HermiteState {
    int n = 0;
    const double* bodyMass = nullptr;  // the run's bodyMass array, not owned
    const Settings* live = nullptr;    // accuracy and softening, read at every use
    double maxStep = 1.0;              // the largest step: a power of two

    double* x = nullptr;  // position, velocity and the derivatives at bodyTime
    double* y = nullptr;
    double* vx = nullptr;
    double* vy = nullptr;
    double* ax = nullptr;
    double* ay = nullptr;
    double* jerkX = nullptr;
    double* jerkY = nullptr;
    double* snapX = nullptr;
    double* snapY = nullptr;
    double* crackleX = nullptr;
    double* crackleY = nullptr;
    double* bodyTime = nullptr;
    double* bodyStep = nullptr;
    // Scratch: every body predicted to the block's time, and the new acceleration and jerk of
    // each body of the block, with the scale of the pulls summed into it.
    double* predX = nullptr;
    double* predY = nullptr;
    double* predVx = nullptr;
    double* predVy = nullptr;
    double* newAx = nullptr;
    double* newAy = nullptr;
    double* newJerkX = nullptr;
    double* newJerkY = nullptr;
    double* newPullScale = nullptr;
    // While merging on contact: each block body's smallest squared distance to another.
    double* newClosest = nullptr;
    int* block = nullptr;  // the bodies due at the block's time, in index order
    int blockSize = 0;

    // The pool that shares large blocks, from hermiteStart with more than one thread; blocks
    // of fewer than sharedBlockPairs pair evaluations run on the calling thread. With the
    // default thread count hermiteStart puts defaultSharedBlockPairs there.
    std::unique_ptr<BlockPool> pool;
    double sharedBlockPairs = hermiteSharedBlockPairs;
    double defaultSharedBlockPairs = hermiteDefaultSharedBlockPairs;
    // With the default thread count the run shares a block only while sharing pays: it keeps
    // the time per pair of blocks run shared and of blocks run alone (every probeEvery-th
    // block large enough to share is run the other way, to keep both up to date).
    bool adaptiveSharing = false;
    bool sharingPays = true;
    double sharedSecondsPerPair = 0.0;
    double soloSecondsPerPair = 0.0;
    std::int64_t largeBlocks = 0;

    double time = 0.0;           // the latest block's time
    std::int64_t stepCount = 0;  // bodies corrected since the start of the run
    // Two bodies whose centres the latest block's sums found within the merge distance.
    std::optional<ClosePair> closePair;
};

// Allocates the state for arrays.n bodies and takes the starting positions and velocities
// from `bodies`, walked from its head as the arrays were built. time = 0; the largest step is
// the power of two at or above 1024 times live.timeStep (1 when that is not a positive
// number).
void hermitePrepare(HermiteState& state, const BodyArrays& arrays, const BodyList& bodies,
                    const Settings& live);

// Computes every body's acceleration and its three derivatives from the positions and
// velocities at state.time (O(n^2)) and chooses the starting steps. Starts a pool of
// threadCount threads (0: one per available processor) when that is more than one. Results do
// not depend on threadCount.
void hermiteStart(HermiteState& state, int threadCount);

// The time of the next block: the earliest bodyTime + bodyStep.
double hermiteNextBlockTime(const HermiteState& state);

// The body whose step no longer moves its time (bodyTime + bodyStep == bodyTime) and is due
// first, or -1.
int hermiteVanishedBody(const HermiteState& state);

// Advances every body due at the next block time together: predicts all bodies there, sums
// the block's new accelerations and jerks (each body whole, in index order), corrects the
// block's bodies and chooses their new steps. False, with nothing changed, when the step of a
// body due first has vanished.
bool hermiteStepBlock(HermiteState& state);

// Every body's position (velocity) at `time` from its own polynomial.
void hermitePositions(const HermiteState& state, double time, double* x, double* y);
void hermiteVelocities(const HermiteState& state, double time, double* vx, double* vy);

// The sum over bodies of (time - bodyTime) / bodyStep, a body past `time` counting none.
double hermiteStepsToReach(const HermiteState& state, double time);

// Releases the arrays and the pool and leaves an empty record.
void hermiteRelease(HermiteState& state);

// The Hermite scheme's record.
extern const IntegrationScheme hermiteScheme;

}  // namespace orbyx
