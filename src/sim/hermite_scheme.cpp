#include "sim/hermite_scheme.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "model/allocation.h"
#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "platform/message.h"
#include "platform/relaxed_atomic.h"
#include "sim/pair_kernels.h"
#include "sim/wide_arithmetic.h"

// The scheme. Each body keeps its position x, velocity v, acceleration a and the derivatives
// j (jerk), s (snap) and c (crackle) at its own time t0. A block at time t1 = t0 + h:
// 1. predicts every body to t1 with its fifth-order polynomial;
// 2. sums the new acceleration a1 and jerk j1 of each body due, from the predicted bodies;
// 3. corrects each: s0 and c0 at t0 follow from a0, j0, a1, j1 (the Hermite interpolation),
//    x1 = x0 + v0 h + a0 h^2/2 + j0 h^3/6 + s0 h^4/24 + c0 h^5/120, v1 likewise, and the
//    derivatives at t1 are a1, j1, s1 = s0 + c0 h and c1 = c0;
// 4. takes the step from Aarseth's criterion, dt = sqrt(eta (|a||s| + |j|^2) / (|j||c| +
//    |s|^2)) with eta = accuracy, as a power of two: it halves until it is at most dt, and
//    doubles (once a block) when dt allows and t1 is a multiple of the doubled step.
// So every body's time stays a whole multiple of its step, and bodies fall due together.
//
// Threads. A block of enough pair evaluations is shared among the run's pool, each thread
// summing whole bodies, each body in index order exactly as one thread would: the results are
// the same bits for any number of threads. Prediction and correction are per body too.

namespace orbyx {

namespace {

double* HermiteState::*const stateArrays[] = {
    &HermiteState::x,
    &HermiteState::y,
    &HermiteState::vx,
    &HermiteState::vy,
    &HermiteState::ax,
    &HermiteState::ay,
    &HermiteState::jerkX,
    &HermiteState::jerkY,
    &HermiteState::snapX,
    &HermiteState::snapY,
    &HermiteState::crackleX,
    &HermiteState::crackleY,
    &HermiteState::bodyTime,
    &HermiteState::bodyStep,
    &HermiteState::predX,
    &HermiteState::predY,
    &HermiteState::predVx,
    &HermiteState::predVy,
    &HermiteState::newAx,
    &HermiteState::newAy,
    &HermiteState::newJerkX,
    &HermiteState::newJerkY,
    &HermiteState::newPullScale,
    &HermiteState::newClosest,
};

constexpr double oneSixth = 1.0 / 6.0;
constexpr double oneTwentyFourth = 1.0 / 24.0;
constexpr double oneHundredTwentieth = 1.0 / 120.0;

// Bodies predicted, or set up, per block of work handed to a thread.
constexpr int bodiesPerChunk = 512;

// After a block, an acceleration below this share of the scale of the pulls summed into it is
// what rounding leaves of pulls that cancel (a body at the centre of a symmetric system): the
// derivatives the corrector makes of it are rounding too, and the criterion would shrink the
// step without end. Such a body keeps its step. (At the start every derivative is summed
// from the pairs, exactly zero by symmetry, and needs no such care.)
constexpr double cancelledPullShare = 1e-12;

// The largest step spans about this many frames: the power of two at or above this many
// times the time step when the run starts. Frames come from the polynomials, so a smooth orbit
// may take steps longer than a frame, as the classic scheme's do.
constexpr double maxStepFrames = 1024.0;

// A step the scheme can use: a finite positive time.
inline bool isUsableStep(double step) {
    return step > 0.0 && step <= std::numeric_limits<double>::max();
}

// Position and velocity Delta after the body's time, from its polynomial.
inline double positionSeries(double x, double v, double a, double j, double s, double c, double d) {
    return x + d * (v + d * (a * 0.5 + d * (j * oneSixth + d * (s * oneTwentyFourth +
                                                                d * c * oneHundredTwentieth))));
}
inline double velocitySeries(double v, double a, double j, double s, double c, double d) {
    return v + d * (a + d * (j * 0.5 + d * (s * oneSixth + d * c * oneTwentyFourth)));
}

// Aarseth's criterion for body i's present derivatives.
double criterionStep(const HermiteState& s, int i, double eta) {
    const double a = std::hypot(s.ax[i], s.ay[i]);
    const double j = std::hypot(s.jerkX[i], s.jerkY[i]);
    const double snap = std::hypot(s.snapX[i], s.snapY[i]);
    const double crackle = std::hypot(s.crackleX[i], s.crackleY[i]);
    return std::sqrt(eta * (a * snap + j * j) / (j * crackle + snap * snap));
}

// The largest power of two not above maxStep, at most `limit`, of which `time` is a whole
// multiple (every time the scheme reaches is a multiple of its smallest power of two).
double commensurateStep(double limit, double time, double maxStep) {
    double step = maxStep;
    while (step > limit) {
        step *= 0.5;
    }
    while (step > 0.0 && std::fmod(time, step) != 0.0) {
        step *= 0.5;
    }
    return step;
}

// Runs job(chunk) for chunks [0, chunks): on the pool when `shared`, else in order here.
template <typename Job>
void forEachChunk(const HermiteState& s, int chunks, bool shared, const Job& job) {
    if (shared && s.pool && chunks > 1) {
        s.pool->run(chunks, job);
        return;
    }
    for (int chunk = 0; chunk < chunks; ++chunk) {
        job(chunk);
    }
}

int chunksOf(int count) {
    return (count + bodiesPerChunk - 1) / bodiesPerChunk;
}

// The block's force sum on body i, from the predicted bodies: compiled for the baseline
// instruction set and, on x86-64, also for AVX2 with fused multiply-add.
template <CloseWatch closeWatch>
[[gnu::always_inline]] inline void sumBlockForceLoop(HermiteState& s, int i, double softening) {
    PairSums sums;
    sumAccelerationAndJerk<PullScale::Summed, closeWatch>(
        PairSources{s.predX, s.predY, s.predVx, s.predVy, s.bodyMass}, i, s.n, softening, sums);
    s.newAx[i] = sums.x;
    s.newAy[i] = sums.y;
    s.newJerkX[i] = sums.dx;
    s.newJerkY[i] = sums.dy;
    s.newPullScale[i] = sums.scale;
    if constexpr (closeWatch == CloseWatch::On) {
        s.newClosest[i] = sums.closestSquared;
    }
}

template <CloseWatch closeWatch>
void sumBlockForceBaseline(HermiteState& s, int i, double softening) {
    sumBlockForceLoop<closeWatch>(s, i, softening);
}

#if defined(__x86_64__)
template <CloseWatch closeWatch>
__attribute__((target("avx2,fma"))) void sumBlockForceWide(HermiteState& s, int i,
                                                           double softening) {
    sumBlockForceLoop<closeWatch>(s, i, softening);
}
#endif

template <CloseWatch closeWatch>
void sumBlockForce(HermiteState& s, int i, double softening, bool wide) {
#if defined(__x86_64__)
    if (wide) {
        sumBlockForceWide<closeWatch>(s, i, softening);
        return;
    }
#endif
    (void)wide;
    sumBlockForceBaseline<closeWatch>(s, i, softening);
}

// The first body of the block whose sums met another body within `distance`, with the
// body nearest to it at the block's time.
std::optional<ClosePair> closePairOfBlock(const HermiteState& s, double distance) {
    for (int b = 0; b < s.blockSize; ++b) {
        const int i = s.block[b];
        if (s.newClosest[i] < distance * distance) {
            return ClosePair{i, nearestOtherBody(s.predX, s.predY, s.n, i)};
        }
    }
    return std::nullopt;
}

// Every body predicted to time t, positions and velocities.
void predictAll(HermiteState& s, double t, bool shared) {
    HermiteState* state = &s;
    forEachChunk(s, chunksOf(s.n), shared, [state, t](int chunk) {
        HermiteState& h = *state;
        const int end = std::min(h.n, (chunk + 1) * bodiesPerChunk);
        for (int i = chunk * bodiesPerChunk; i < end; ++i) {
            const double d = t - h.bodyTime[i];
            h.predX[i] =
                positionSeries(h.x[i], h.vx[i], h.ax[i], h.jerkX[i], h.snapX[i], h.crackleX[i], d);
            h.predY[i] =
                positionSeries(h.y[i], h.vy[i], h.ay[i], h.jerkY[i], h.snapY[i], h.crackleY[i], d);
            h.predVx[i] =
                velocitySeries(h.vx[i], h.ax[i], h.jerkX[i], h.snapX[i], h.crackleX[i], d);
            h.predVy[i] =
                velocitySeries(h.vy[i], h.ay[i], h.jerkY[i], h.snapY[i], h.crackleY[i], d);
        }
    });
}

// Corrects body i to time t from its new acceleration and jerk, and chooses its next step.
void correctBody(HermiteState& s, int i, double t, double eta) {
    const double h = t - s.bodyTime[i];
    const double h2 = h * h;
    double* pos[2] = {s.x, s.y};
    double* vel[2] = {s.vx, s.vy};
    double* acc[2] = {s.ax, s.ay};
    double* jerk[2] = {s.jerkX, s.jerkY};
    double* snap[2] = {s.snapX, s.snapY};
    double* crackle[2] = {s.crackleX, s.crackleY};
    const double* newAcc[2] = {s.newAx, s.newAy};
    const double* newJerk[2] = {s.newJerkX, s.newJerkY};
    for (int c = 0; c < 2; ++c) {
        const double a0 = acc[c][i], j0 = jerk[c][i];
        const double a1 = newAcc[c][i], j1 = newJerk[c][i];
        const double s0 = (-6.0 * (a0 - a1) - h * (4.0 * j0 + 2.0 * j1)) / h2;
        const double c0 = (12.0 * (a0 - a1) + 6.0 * h * (j0 + j1)) / (h2 * h);
        pos[c][i] = positionSeries(pos[c][i], vel[c][i], a0, j0, s0, c0, h);
        vel[c][i] = velocitySeries(vel[c][i], a0, j0, s0, c0, h);
        acc[c][i] = a1;
        jerk[c][i] = j1;
        snap[c][i] = s0 + c0 * h;
        crackle[c][i] = c0;
    }
    s.bodyTime[i] = t;

    // A body whose acceleration is what rounding leaves of pulls that cancel, or whose
    // criterion gives no usable step (no acceleration, no change of it), keeps its step, which
    // stays commensurate with its time.
    if (!(std::hypot(s.ax[i], s.ay[i]) > cancelledPullShare * s.newPullScale[i])) {
        return;
    }
    const double wanted = criterionStep(s, i, eta);
    if (!isUsableStep(wanted)) {
        return;
    }
    double step = h;
    while (step > wanted) {
        step *= 0.5;
    }
    const double doubled = 2.0 * h;
    if (step == h && wanted >= doubled && doubled <= s.maxStep && std::fmod(t, doubled) == 0.0) {
        step = doubled;
    }
    s.bodyStep[i] = step;
}

// Finds the next block, in one pass: its time, and its bodies in s.block.
double gatherBlock(HermiteState& s) {
    double next = std::numeric_limits<double>::infinity();
    int k = 0;
    for (int i = 0; i < s.n; ++i) {
        const double due = s.bodyTime[i] + s.bodyStep[i];
        if (due < next) {
            next = due;
            k = 0;
        }
        if (due == next) {
            s.block[k++] = i;
        }
    }
    s.blockSize = k;
    return next;
}

// Blocks large enough to share, run the other way now and then when sharing is adaptive.
constexpr int probeEvery = 64;
// Sharing pays while a shared block's pairs take at most this share of their time alone.
constexpr double payingShare = 0.8;

// Whether a block large enough to share goes to the pool: always with a named thread count;
// with the default, while sharing pays, the other way every probeEvery-th block.
bool shareLargeBlock(HermiteState& s) {
    if (!s.adaptiveSharing) {
        return true;
    }
    const bool probe = ++s.largeBlocks % probeEvery == 0;
    return s.sharingPays != probe;
}

// Keeps the time per pair of the way the block ran (a running mean, recent blocks weighing
// most) and whether sharing pays. On a machine whose cores other programs keep busy a worker
// held up in the middle of its share holds the block up: sharing then stops paying.
void weighSharing(HermiteState& s, bool shared, double secondsPerPair) {
    double& mean = shared ? s.sharedSecondsPerPair : s.soloSecondsPerPair;
    mean = mean > 0.0 ? 0.75 * mean + 0.25 * secondsPerPair : secondsPerPair;
    if (s.sharedSecondsPerPair > 0.0 && s.soloSecondsPerPair > 0.0) {
        s.sharingPays = s.sharedSecondsPerPair <= payingShare * s.soloSecondsPerPair;
    }
}

void allocate(HermiteState& s, const BodyArrays& arrays, const Settings& live) {
    s = HermiteState{};
    s.n = arrays.n;
    s.bodyMass = arrays.bodyMass;
    s.live = &live;
    const auto n = static_cast<std::size_t>(s.n);
    for (double* HermiteState::*array : stateArrays) {
        s.*array = allocateArray<double>(n);
    }
    s.block = allocateArray<int>(n);
    const double longestStep = maxStepFrames * live.timeStep;
    if (isUsableStep(longestStep)) {
        s.maxStep = 0x1p1023;
        while (s.maxStep * 0.5 >= longestStep) {
            s.maxStep *= 0.5;
        }
    }
}

}  // namespace

void hermitePrepare(HermiteState& state, const BodyArrays& arrays, const BodyList& bodies,
                    const Settings& live) {
    allocate(state, arrays, live);
    const Body* body = bodies.head;
    for (int i = 0; i < state.n; ++i, body = body->next) {
        state.x[i] = body->x;
        state.y[i] = body->y;
        state.vx[i] = body->vx;
        state.vy[i] = body->vy;
    }
}

void hermiteStart(HermiteState& s, int threadCount) {
    // No block of a system below the sharing size is ever shared.
    s.adaptiveSharing = threadCount <= 0;
    if (s.adaptiveSharing) {
        s.sharedBlockPairs = s.defaultSharedBlockPairs;
    }
    const int threads = requestedThreadCount(threadCount);
    if (threads > 1 && !s.pool && static_cast<double>(s.n) * s.n >= s.sharedBlockPairs) {
        s.pool = std::make_unique<BlockPool>(threads);
    }
    const double softening = s.live->softening;
    const double eta = s.live->accuracy;
    const bool shared = static_cast<double>(s.n) * s.n >= s.sharedBlockPairs;
    HermiteState* state = &s;
    forEachChunk(s, chunksOf(s.n), shared, [state, softening](int chunk) {
        HermiteState& h = *state;
        const PairSources sources{h.x, h.y, h.vx, h.vy, h.bodyMass};
        const int end = std::min(h.n, (chunk + 1) * bodiesPerChunk);
        for (int i = chunk * bodiesPerChunk; i < end; ++i) {
            PairSums sums;
            sumAccelerationAndJerk(sources, i, h.n, softening, sums);
            h.ax[i] = sums.x;
            h.ay[i] = sums.y;
            h.jerkX[i] = sums.dx;
            h.jerkY[i] = sums.dy;
        }
    });
    forEachChunk(s, chunksOf(s.n), shared, [state, softening](int chunk) {
        HermiteState& h = *state;
        const PairSources sources{h.x, h.y, h.vx, h.vy, h.bodyMass};
        const PairDerivatives first{h.ax, h.ay, h.jerkX, h.jerkY};
        const int end = std::min(h.n, (chunk + 1) * bodiesPerChunk);
        for (int i = chunk * bodiesPerChunk; i < end; ++i) {
            PairSums sums;
            sumSnapAndCrackle(sources, first, i, h.n, softening, sums);
            h.snapX[i] = sums.x;
            h.snapY[i] = sums.y;
            h.crackleX[i] = sums.dx;
            h.crackleY[i] = sums.dy;
        }
    });

    // A body the criterion gives no step (alone, or at rest without a change of force) takes
    // the smallest step of the others, or the largest step when none has one: it moves
    // correctly with any step.
    double smallest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < s.n; ++i) {
        s.bodyTime[i] = s.time;
        const double wanted = criterionStep(s, i, eta);
        s.bodyStep[i] = isUsableStep(wanted) ? commensurateStep(wanted, s.time, s.maxStep) : 0.0;
        if (isUsableStep(s.bodyStep[i])) {
            smallest = std::min(smallest, s.bodyStep[i]);
        }
    }
    const double fallback =
        isUsableStep(smallest) ? smallest : commensurateStep(s.maxStep, s.time, s.maxStep);
    for (int i = 0; i < s.n; ++i) {
        if (!isUsableStep(s.bodyStep[i])) {
            s.bodyStep[i] = fallback;
        }
    }
}

double hermiteNextBlockTime(const HermiteState& s) {
    double next = std::numeric_limits<double>::infinity();
    for (int i = 0; i < s.n; ++i) {
        next = std::min(next, s.bodyTime[i] + s.bodyStep[i]);
    }
    return next;
}

int hermiteVanishedBody(const HermiteState& s) {
    const double next = hermiteNextBlockTime(s);
    for (int i = 0; i < s.n; ++i) {
        if (s.bodyTime[i] + s.bodyStep[i] == next && s.bodyTime[i] == next) {
            return i;
        }
    }
    return -1;
}

bool hermiteStepBlock(HermiteState& s) {
    const double t = gatherBlock(s);
    for (int b = 0; b < s.blockSize; ++b) {
        if (s.bodyTime[s.block[b]] == t) {
            return false;
        }
    }
    const double softening = s.live->softening;
    const double eta = s.live->accuracy;
    const double pairs = static_cast<double>(s.blockSize) * s.n;
    const bool large = s.pool && pairs >= s.sharedBlockPairs;
    const bool shared = large && shareLargeBlock(s);
    const bool wide = hasWideArithmetic();
    const auto started = std::chrono::steady_clock::now();
    predictAll(s, t, shared && s.n >= 2 * bodiesPerChunk);

    // Each thread takes whole bodies of the block: a few per hand-out, so that the shares
    // stay even.
    HermiteState* state = &s;
    const int perChunk = std::max(1, s.blockSize / (8 * (s.pool ? s.pool->threadCount() : 1)));
    const int chunks = (s.blockSize + perChunk - 1) / perChunk;
    const double mergeDistance = activeMergeDistance(*s.live);
    const bool watch = mergeDistance > 0.0;
    forEachChunk(s, chunks, shared, [state, perChunk, softening, wide, watch](int chunk) {
        HermiteState& h = *state;
        const int end = std::min(h.blockSize, (chunk + 1) * perChunk);
        for (int b = chunk * perChunk; b < end; ++b) {
            if (watch) {
                sumBlockForce<CloseWatch::On>(h, h.block[b], softening, wide);
            } else {
                sumBlockForce<CloseWatch::Off>(h, h.block[b], softening, wide);
            }
        }
    });
    if (large && s.adaptiveSharing) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        weighSharing(s, shared, took.count() / pairs);
    }
    s.closePair = watch ? closePairOfBlock(s, mergeDistance) : std::nullopt;
    for (int b = 0; b < s.blockSize; ++b) {
        correctBody(s, s.block[b], t, eta);
    }
    s.time = t;
    s.stepCount += s.blockSize;
    return true;
}

void hermitePositions(const HermiteState& s, double time, double* x, double* y) {
    for (int i = 0; i < s.n; ++i) {
        const double d = time - s.bodyTime[i];
        storeRelaxed(x[i], positionSeries(s.x[i], s.vx[i], s.ax[i], s.jerkX[i], s.snapX[i],
                                          s.crackleX[i], d));
        storeRelaxed(y[i], positionSeries(s.y[i], s.vy[i], s.ay[i], s.jerkY[i], s.snapY[i],
                                          s.crackleY[i], d));
    }
}

void hermiteVelocities(const HermiteState& s, double time, double* vx, double* vy) {
    for (int i = 0; i < s.n; ++i) {
        const double d = time - s.bodyTime[i];
        vx[i] = velocitySeries(s.vx[i], s.ax[i], s.jerkX[i], s.snapX[i], s.crackleX[i], d);
        vy[i] = velocitySeries(s.vy[i], s.ay[i], s.jerkY[i], s.snapY[i], s.crackleY[i], d);
    }
}

double hermiteStepsToReach(const HermiteState& s, double time) {
    double steps = 0.0;
    for (int i = 0; i < s.n; ++i) {
        if (time > s.bodyTime[i]) {
            steps += (time - s.bodyTime[i]) / s.bodyStep[i];
        }
    }
    return steps;
}

void hermiteRelease(HermiteState& s) {
    s.pool.reset();
    for (double* HermiteState::*array : stateArrays) {
        release(s.*array);
    }
    release(s.block);
    s = HermiteState{};
}

namespace {

class HermiteRun final : public SchemeRun {
public:
    explicit HermiteRun(const SchemeInput& input) {
        hermitePrepare(state_, input.arrays, input.bodies, input.live);
    }
    HermiteRun(const HermiteRun&) = delete;
    HermiteRun& operator=(const HermiteRun&) = delete;
    ~HermiteRun() override { hermiteRelease(state_); }

    std::optional<RunFailure> start(int threadCount) override {
        threadCount_ = threadCount;
        hermiteStart(state_, threadCount);
        return std::nullopt;
    }

    Advance advanceTo(double time, const StepCheck& afterStep) override {
        while (time > state_.time) {
            if (!hermiteStepBlock(state_)) {
                return {AdvanceEnd::Failed, *collapsedStep()};
            }
            if (afterStep()) {
                return {AdvanceEnd::Stopped, {}};
            }
        }
        return {};
    }

    void publishPositions(double time, double* x, double* y) const override {
        hermitePositions(state_, time, x, y);
    }
    void velocitiesAt(double time, double* vx, double* vy) const override {
        hermiteVelocities(state_, time, vx, vy);
    }
    double time() const override { return state_.time; }
    std::int64_t stepCount() const override { return state_.stepCount; }
    int bodyCount() const override { return state_.n; }
    double stepsToReach(double time) const override { return hermiteStepsToReach(state_, time); }
    std::optional<ClosePair> closePair() const override { return state_.closePair; }

    std::optional<RunFailure> collapsedStep() const override {
        const int body = hermiteVanishedBody(state_);
        if (body < 0) {
            return std::nullopt;
        }
        return vanishedStepFailure(state_.n, body, state_.bodyTime[body]);
    }

    std::optional<RunFailure> bodiesChanged(const BodiesChange& change) override {
        const Settings& live = *state_.live;
        const double maxStep = state_.maxStep;
        const std::int64_t steps = state_.stepCount;
        std::unique_ptr<BlockPool> pool = std::move(state_.pool);
        hermiteRelease(state_);
        allocate(state_, change.arrays, live);
        const auto n = static_cast<std::size_t>(state_.n);
        std::copy_n(change.x, n, state_.x);
        std::copy_n(change.y, n, state_.y);
        std::copy_n(change.vx, n, state_.vx);
        std::copy_n(change.vy, n, state_.vy);
        state_.maxStep = maxStep;
        state_.time = change.time;
        state_.stepCount = steps;
        state_.pool = std::move(pool);
        hermiteStart(state_, threadCount_);
        return std::nullopt;
    }

private:
    HermiteState state_;
    int threadCount_ = 0;
};

std::unique_ptr<SchemeRun> createHermiteRun(const SchemeInput& input) {
    return std::make_unique<HermiteRun>(input);
}

}  // namespace

const IntegrationScheme hermiteScheme{"hermite", ORBYX_TRANSLATABLE("orbyx", "Hermite"),
                                      &createHermiteRun};

}  // namespace orbyx
