#include "sim/classic_scheme.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/allocation.h"
#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "platform/message.h"
#include "platform/relaxed_atomic.h"
#include "sim/pair_kernels.h"

// The pair loops are written for the vectoriser: flat arrays that never alias, one loop per
// side of the body being summed (j < i, then j > i), and sums that may be split into lanes,
// which changes results only by rounding.
//
// Threads. From parallelStepThreshold bodies on, the set-up passes run on the run's BlockPool,
// and each step's pull too when a thread count is named (with the default, 0, the steps stay
// on the calling thread). Their results are the same bits for any number of threads:
// - the set-up passes hand out rows: each body's sums are computed whole, as on one thread,
//   by whichever thread takes its row;
// - a step's pull on the chosen body is summed in fixed blocks of pullBlockSize bodies, each
//   block's sum is kept in its own slot, and the slots are added in block order after every
//   block has run. With one thread the same blocks are summed in the same way.
// Below the threshold the pull is one sum over all bodies, as it always was.

namespace orbyx {

namespace {

// Per-body arrays of the record, in one list for allocation and release.
double* IntegratorState::*const stateArrays[] = {
    &IntegratorState::baseX,      &IntegratorState::baseY,     &IntegratorState::baseVx,
    &IntegratorState::baseVy,     &IntegratorState::bodyTime,  &IntegratorState::prevTime1,
    &IntegratorState::prevTime2,  &IntegratorState::prevTime3, &IntegratorState::bodyStep,
    &IntegratorState::halfAccX,   &IntegratorState::halfAccY,  &IntegratorState::jerkSixthX,
    &IntegratorState::jerkSixthY, &IntegratorState::diff1X,    &IntegratorState::diff1Y,
    &IntegratorState::diff2X,     &IntegratorState::diff2Y,    &IntegratorState::diff3X,
    &IntegratorState::diff3Y,     &IntegratorState::predX,     &IntegratorState::predY,
};

// Constant factors of the series, multiplied by rather than divided by.
constexpr double oneThird = 1.0 / 3.0;
constexpr double oneSixth = 1.0 / 6.0;
constexpr double oneTwelfth = 1.0 / 12.0;
constexpr double oneTwentieth = 0.05;
constexpr double oneThirtieth = 1.0 / 30.0;
constexpr double oneFifth = 0.2;

// dt = sqrt(accuracy * |F| / |F2|), F the acceleration and F2 its second derivative.
inline double stepFromRule(double accuracy, double fx, double fy, double f2x, double f2y) {
    return std::sqrt(accuracy * std::sqrt((fx * fx + fy * fy) / (f2x * f2x + f2y * f2y)));
}

// How many times its last step a body's next step may be. The rule judges a step from the
// derivatives at the body's time alone: a body leaving a close encounter would take a step
// as long as its far field asks at once, and step over the change the encounter made. Runs
// in which no step grows that fast are unchanged.
constexpr double stepGrowthLimit = 2.0;

// A step the scheme can use: a finite positive time. A body without acceleration gets 0 or
// 0/0 from the rule, one whose second derivative vanishes gets infinity; either would make
// its divided differences, and so its positions, non-finite.
inline bool isUsableStep(double step) {
    return step > 0.0 && step <= std::numeric_limits<double>::max();
}

// Velocity Delta after the body's own time: the derivative of its position series.
inline double velocitySeries(double baseV, double halfAcc, double jerkSixth, double a2,
                             double diff3, double delta) {
    return baseV +
           delta * (2.0 * halfAcc +
                    delta * (3.0 * jerkSixth + delta * (a2 * oneThird + diff3 * delta * 0.25)));
}

// Third-order position series Delta after the body's own time, as every prediction uses it.
inline double predictionSeries(double base, double baseV, double halfAcc, double jerkSixth,
                               double delta) {
    return ((jerkSixth * delta + halfAcc) * delta + baseV) * delta + base;
}

// S = (bodyTime - prevTime1) + (bodyTime - prevTime2) of body i.
inline double timeSpan(const IntegratorState& s, int i) {
    return (s.bodyTime[i] - s.prevTime1[i]) + (s.bodyTime[i] - s.prevTime2[i]);
}

// The step a body takes at set-up when the rule gives it none: the smallest usable step of
// the system, else timeStep (about one step per frame), else one time unit. A body without
// acceleration to resolve moves correctly with any finite step.
double fallbackStartStep(const Settings& live, double smallestUsableStep) {
    if (isUsableStep(smallestUsableStep)) {
        return smallestUsableStep;
    }
    const double frameStep = live.timeStep;
    return isUsableStep(frameStep) ? frameStep : 1.0;
}

// Choosing the next body. The tree holds, at every inner node, the body with the earlier
// next time bodyTime + bodyStep of its two children, the lower index on a tie, so the root
// is the body the linear search from 1e10 picks, in log n work per step. When no next time
// is below 1e10 the root is still the earliest one and is taken, so simTime keeps moving
// instead of sticking at 1e10. Steps are kept finite and positive, so times stay finite.
inline double nextTimeOf(const IntegratorState& s, int i) {
    return s.bodyTime[i] + s.bodyStep[i];
}

// a < b in index order; -1 marks an empty leaf.
inline int earlierBody(const IntegratorState& s, int a, int b) {
    if (b < 0) {
        return a;
    }
    return nextTimeOf(s, b) < nextTimeOf(s, a) ? b : a;
}

inline void refreshTreeNode(IntegratorState& s, int node) {
    s.nextBodyTree[node] = earlierBody(s, s.nextBodyTree[2 * node], s.nextBodyTree[2 * node + 1]);
}

void buildNextBodyTree(IntegratorState& s) {
    for (int i = 0; i < s.treeLeaves; ++i) {
        s.nextBodyTree[s.treeLeaves + i] = i < s.n ? i : -1;
    }
    for (int node = s.treeLeaves - 1; node >= 1; --node) {
        refreshTreeNode(s, node);
    }
}

// Body k has a new next time: replay its matches up to the root.
void updateNextBodyTree(IntegratorState& s, int k) {
    for (int node = (s.treeLeaves + k) / 2; node >= 1; node /= 2) {
        refreshTreeNode(s, node);
    }
}

// The hot loop of a step: predicts bodies [begin, end) to time t with their third-order
// series into predX/predY and adds their pull on the point (px, py) to (fx, fy). It is
// compiled for the baseline instruction set and, on x86-64, also for AVX2 with fused
// multiply-add, which is taken where the processor has it.
// Watching, it also keeps the smallest squared distance from (px, py) to a body of the range
// in `closest`.
template <CloseWatch closeWatch>
[[gnu::always_inline]] inline void predictAndPullLoop(const IntegratorState& s, int begin, int end,
                                                      double t, double px, double py,
                                                      double softening, double& fx, double& fy,
                                                      double& closest) {
    const double* __restrict x = s.baseX;
    const double* __restrict y = s.baseY;
    const double* __restrict vx = s.baseVx;
    const double* __restrict vy = s.baseVy;
    const double* __restrict hx = s.halfAccX;
    const double* __restrict hy = s.halfAccY;
    const double* __restrict jx = s.jerkSixthX;
    const double* __restrict jy = s.jerkSixthY;
    const double* __restrict bodyTime = s.bodyTime;
    const double* __restrict mass = s.bodyMass;
    double* __restrict predX = s.predX;
    double* __restrict predY = s.predY;
    double sx = 0.0, sy = 0.0;
    double near = closest;
#pragma omp simd reduction(+ : sx, sy) reduction(min : near)
    for (int j = begin; j < end; ++j) {
        const double dt = t - bodyTime[j];
        const double pjx = predictionSeries(x[j], vx[j], hx[j], jx[j], dt);
        const double pjy = predictionSeries(y[j], vy[j], hy[j], jy[j], dt);
        predX[j] = pjx;
        predY[j] = pjy;
        const double dx = pjx - px, dy = pjy - py;
        if constexpr (closeWatch == CloseWatch::On) {
            near = std::min(near, dx * dx + dy * dy);
        }
        const double m3 = pairFactor(mass[j], dx, dy, softening);
        sx += m3 * dx;
        sy += m3 * dy;
    }
    fx += sx;
    fy += sy;
    if constexpr (closeWatch == CloseWatch::On) {
        closest = near;
    }
}

template <CloseWatch closeWatch>
void predictAndPullBaseline(const IntegratorState& s, int begin, int end, double t, double px,
                            double py, double softening, double& fx, double& fy, double& closest) {
    predictAndPullLoop<closeWatch>(s, begin, end, t, px, py, softening, fx, fy, closest);
}

#if defined(__x86_64__)
template <CloseWatch closeWatch>
__attribute__((target("avx2,fma"))) void predictAndPullWide(const IntegratorState& s, int begin,
                                                            int end, double t, double px, double py,
                                                            double softening, double& fx,
                                                            double& fy, double& closest) {
    predictAndPullLoop<closeWatch>(s, begin, end, t, px, py, softening, fx, fy, closest);
}
#endif

template <CloseWatch closeWatch>
void predictAndPull(const IntegratorState& s, int begin, int end, double t, double px, double py,
                    double softening, double& fx, double& fy, double& closest) {
#if defined(__x86_64__)
    if (s.wideArithmetic) {
        predictAndPullWide<closeWatch>(s, begin, end, t, px, py, softening, fx, fy, closest);
        return;
    }
#endif
    predictAndPullBaseline<closeWatch>(s, begin, end, t, px, py, softening, fx, fy, closest);
}

// Predicts the bodies of [begin, end) other than k to time t and adds their pull on the point
// (px, py) to (fx, fy): the sum over j < k, then over j > k. While merging on contact it also
// keeps the smallest squared distance to k in `closest`.
void pullOnChosenBody(const IntegratorState& s, int k, int begin, int end, double t, double px,
                      double py, double softening, double& fx, double& fy, double& closest) {
    const int split = std::clamp(k, begin, end), after = std::clamp(k + 1, begin, end);
    if (s.watchCloseBodies) {
        predictAndPull<CloseWatch::On>(s, begin, split, t, px, py, softening, fx, fy, closest);
        predictAndPull<CloseWatch::On>(s, after, end, t, px, py, softening, fx, fy, closest);
        return;
    }
    predictAndPull<CloseWatch::Off>(s, begin, split, t, px, py, softening, fx, fy, closest);
    predictAndPull<CloseWatch::Off>(s, after, end, t, px, py, softening, fx, fy, closest);
}

// Runs job(block) for blocks [0, blocks): on the run's pool, else in order on this thread.
template <typename Job>
void forEachBlock(const IntegratorState& s, int blocks, Job& job) {
    if (s.pool) {
        s.pool->run(blocks, job);
        return;
    }
    for (int block = 0; block < blocks; ++block) {
        job(block);
    }
}

// The pull on body k, predicted at (px, py), summed block by block (see the top of the file).
void sumPullInBlocks(const IntegratorState& s, int k, double px, double py, double softening,
                     double newAcc[2], double& closest) {
    const double t = s.simTime;
    auto pullOfBlock = [&s, k, t, px, py, softening](int block) {
        const int begin = block * pullBlockSize;
        const int end = std::min(s.n, begin + pullBlockSize);
        double fx = 0.0, fy = 0.0;
        double blockClosest = std::numeric_limits<double>::infinity();
        pullOnChosenBody(s, k, begin, end, t, px, py, softening, fx, fy, blockClosest);
        s.blockPull[3 * block] = fx;
        s.blockPull[3 * block + 1] = fy;
        s.blockPull[3 * block + 2] = blockClosest;
    };
    forEachBlock(s, s.pullBlocks, pullOfBlock);
    for (int block = 0; block < s.pullBlocks; ++block) {
        newAcc[0] += s.blockPull[3 * block];
        newAcc[1] += s.blockPull[3 * block + 1];
        closest = std::min(closest, s.blockPull[3 * block + 2]);
    }
}

// Rows of the set-up passes handed out at a time.
constexpr int setUpRowsPerBlock = 16;

// Runs row(i) for every body i, in order on this thread or spread over the run's pool.
template <typename Row>
void forEachRow(const IntegratorState& s, Row row) {
    auto rowsOfBlock = [&s, &row](int block) {
        const int end = std::min(s.n, (block + 1) * setUpRowsPerBlock);
        for (int i = block * setUpRowsPerBlock; i < end; ++i) {
            row(i);
        }
    };
    forEachBlock(s, (s.n + setUpRowsPerBlock - 1) / setUpRowsPerBlock, rowsOfBlock);
}

// Predicts body k to simTime, improves the prediction to fifth order and turns baseV into
// its predicted velocity, x completely before y.
void predictChosenBody(IntegratorState& s, int k) {
    const double delta = s.simTime - s.bodyTime[k];
    const double span = timeSpan(s, k);
    const double delta2 = delta * delta;
    const double delta4 = delta2 * delta2;
    double* pred[2] = {s.predX, s.predY};
    const double* base[2] = {s.baseX, s.baseY};
    double* vel[2] = {s.baseVx, s.baseVy};
    const double* half[2] = {s.halfAccX, s.halfAccY};
    const double* jerk[2] = {s.jerkSixthX, s.jerkSixthY};
    const double* diff2[2] = {s.diff2X, s.diff2Y};
    const double* diff3[2] = {s.diff3X, s.diff3Y};
    for (int c = 0; c < 2; ++c) {
        const double h = half[c][k], j = jerk[c][k], d3 = diff3[c][k];
        const double a2 = diff2[c][k] + d3 * span;
        const double third = predictionSeries(base[c][k], vel[c][k], h, j, delta);
        pred[c][k] = third + (a2 * oneTwelfth + d3 * delta * oneTwentieth) * delta4;
        vel[c][k] = velocitySeries(vel[c][k], h, j, a2, d3, delta);
    }
}

// New divided differences, correction, polynomial and step of body k from its new
// acceleration.
void correctChosenBody(IntegratorState& s, int k, const double newAcc[2]) {
    const double t = s.simTime;
    const double delta = t - s.bodyTime[k];
    const double* pred[2] = {s.predX, s.predY};
    double* base[2] = {s.baseX, s.baseY};
    double* vel[2] = {s.baseVx, s.baseVy};
    double* half[2] = {s.halfAccX, s.halfAccY};
    double* jerk[2] = {s.jerkSixthX, s.jerkSixthY};
    double* diff1[2] = {s.diff1X, s.diff1Y};
    double* diff2[2] = {s.diff2X, s.diff2Y};
    double* diff3[2] = {s.diff3X, s.diff3Y};

    // Divided differences over the times before the shift.
    double d1[2], d2[2], d3[2], d4[2];
    for (int c = 0; c < 2; ++c) {
        d1[c] = (newAcc[c] - 2.0 * half[c][k]) / delta;
        d2[c] = (d1[c] - diff1[c][k]) / (t - s.prevTime1[k]);
        d3[c] = (d2[c] - diff2[c][k]) / (t - s.prevTime2[k]);
        d4[c] = (d3[c] - diff3[c][k]) / (t - s.prevTime3[k]);
    }

    s.prevTime3[k] = s.prevTime2[k];
    s.prevTime2[k] = s.prevTime1[k];
    s.prevTime1[k] = s.bodyTime[k];
    s.bodyTime[k] = t;

    const double s1 = s.bodyTime[k] - s.prevTime1[k];
    const double s2 = s.bodyTime[k] - s.prevTime2[k];
    const double s3 = s.bodyTime[k] - s.prevTime3[k];
    const double delta2 = delta * delta;
    const double delta3 = delta2 * delta;
    double f2[2];
    for (int c = 0; c < 2; ++c) {
        const double c1 = d4[c] * s1 * s2 * s3;
        const double c2 = d4[c] * (s1 + s2 + s3);
        const double c3 = d4[c] * (s1 * s2 + s1 * s3 + s2 * s3);
        base[c][k] = pred[c][k] +
                     delta3 * (c1 * oneSixth +
                               delta * (c3 * oneTwelfth + delta * (c2 * oneTwentieth +
                                                                   d4[c] * delta * oneThirtieth)));
        vel[c][k] = vel[c][k] +
                    delta2 * (c1 / 2.0 + delta * (c3 * oneThird +
                                                  delta * (c2 / 4.0 + d4[c] * delta * oneFifth)));
        half[c][k] = newAcc[c] / 2.0;
        diff1[c][k] = d1[c];
        diff2[c][k] = d2[c];
        diff3[c][k] = d3[c];
        jerk[c][k] = ((d3[c] * s2 + d2[c]) * delta + d1[c]) * oneSixth;
        f2[c] = 2.0 * (d2[c] + d3[c] * (s2 + delta));
    }

    // A body whose rule gives no usable step (no acceleration left) keeps the step it had.
    // The new step grows at most stepGrowthLimit times over the step it had.
    const double step = stepFromRule(s.live->accuracy, newAcc[0], newAcc[1], f2[0], f2[1]);
    if (isUsableStep(step)) {
        s.bodyStep[k] = std::min(step, stepGrowthLimit * s.bodyStep[k]);
    }
}

}  // namespace

namespace {

// Allocates the private arrays for arrays.n bodies, empty, and reads nothing yet.
void allocateIntegrator(IntegratorState& state, const BodyArrays& arrays, const Settings& live) {
    state = IntegratorState{};
    state.n = arrays.n;
    state.bodyMass = arrays.bodyMass;
    state.live = &live;
    state.wideArithmetic = hasWideArithmetic();
    const auto n = static_cast<std::size_t>(state.n);
    for (double* IntegratorState::*array : stateArrays) {
        state.*array = allocateArray<double>(n);
    }
    state.treeLeaves = 1;
    while (state.treeLeaves < state.n) {
        state.treeLeaves *= 2;
    }
    state.nextBodyTree = allocateArray<int>(2 * static_cast<std::size_t>(state.treeLeaves));
    if (state.n >= parallelStepThreshold) {
        state.pullBlocks = (state.n + pullBlockSize - 1) / pullBlockSize;
        state.blockPull = allocateArray<double>(3 * static_cast<std::size_t>(state.pullBlocks));
    }
}

}  // namespace

void prepareIntegrator(IntegratorState& state, const BodyArrays& arrays, const BodyList& bodies,
                       const Settings& live) {
    allocateIntegrator(state, arrays, live);
    const Body* body = bodies.head;
    for (int i = 0; i < state.n; ++i, body = body->next) {
        state.baseX[i] = body->x;
        state.baseY[i] = body->y;
        state.baseVx[i] = body->vx;
        state.baseVy[i] = body->vy;
    }
    state.simTime = 0.0;
}

void restartIntegrator(IntegratorState& state, const BodiesChange& change, int threadCount) {
    const Settings& live = *state.live;
    const std::int64_t steps = state.stepCount;
    releaseIntegrator(state);
    allocateIntegrator(state, change.arrays, live);
    const auto n = static_cast<std::size_t>(state.n);
    std::copy_n(change.x, n, state.baseX);
    std::copy_n(change.y, n, state.baseY);
    std::copy_n(change.vx, n, state.baseVx);
    std::copy_n(change.vy, n, state.baseVy);
    state.simTime = change.time;
    state.stepCount = steps;
    startIntegrator(state, threadCount);
}

void startIntegrator(IntegratorState& s, int threadCount) {
    const int n = s.n;
    const int threads = std::min(requestedThreadCount(threadCount), s.pullBlocks);
    if (threads > 1) {
        s.pool = std::make_unique<BlockPool>(threads);
    }
    // F and F1 are kept in halfAcc and jerkSixth, F2 and F3 in diff2 and diff3, until the
    // last pass turns them into the polynomial. The second pass reads the first pass's values
    // of every body, so it starts when the first has ended.
    const PairSources sources{s.baseX, s.baseY, s.baseVx, s.baseVy, s.bodyMass};
    forEachRow(s, [&s, &sources, n](int i) {
        PairSums sums;
        sumAccelerationAndJerk(sources, i, n, s.live->softening, sums);
        s.halfAccX[i] = sums.x;
        s.halfAccY[i] = sums.y;
        s.jerkSixthX[i] = sums.dx;
        s.jerkSixthY[i] = sums.dy;
    });
    const PairDerivatives firstPass{s.halfAccX, s.halfAccY, s.jerkSixthX, s.jerkSixthY};
    forEachRow(s, [&s, &sources, &firstPass, n](int i) {
        PairSums sums;
        sumSnapAndCrackle(sources, firstPass, i, n, s.live->softening, sums);
        s.diff2X[i] = sums.x;
        s.diff2Y[i] = sums.y;
        s.diff3X[i] = sums.dx;
        s.diff3Y[i] = sums.dy;
    });
    // With the default count the steps stay on this thread: a step (about 10 us at 3000
    // bodies) is too short to hand to threads that other programs may hold up, and waiting for
    // one held up costs far more than the step.
    if (threadCount <= 0) {
        s.pool.reset();
    }

    double smallestUsableStep = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        const double step =
            stepFromRule(s.live->accuracy, s.halfAccX[i], s.halfAccY[i], s.diff2X[i], s.diff2Y[i]);
        s.bodyStep[i] = step;
        if (isUsableStep(step) && step < smallestUsableStep) {
            smallestUsableStep = step;
        }
    }
    const double fallbackStep = fallbackStartStep(*s.live, smallestUsableStep);

    const double t = s.simTime;
    double* acc[2] = {s.halfAccX, s.halfAccY};
    double* jerk[2] = {s.jerkSixthX, s.jerkSixthY};
    double* diff1[2] = {s.diff1X, s.diff1Y};
    double* diff2[2] = {s.diff2X, s.diff2Y};
    double* diff3[2] = {s.diff3X, s.diff3Y};
    for (int i = 0; i < n; ++i) {
        if (!isUsableStep(s.bodyStep[i])) {
            s.bodyStep[i] = fallbackStep;
        }
        const double dt = s.bodyStep[i];
        s.bodyTime[i] = t;
        s.prevTime1[i] = t - dt;
        s.prevTime2[i] = t - 2.0 * dt;
        s.prevTime3[i] = t - 3.0 * dt;
        for (int c = 0; c < 2; ++c) {
            const double f = acc[c][i], f1 = jerk[c][i], f2 = diff2[c][i], f3 = diff3[c][i];
            diff1[c][i] = (f3 * dt * oneSixth - f2 / 2.0) * dt + f1;
            diff2[c][i] = f2 / 2.0 - f3 * dt / 2.0;
            diff3[c][i] = f3 * oneSixth;
            acc[c][i] = f / 2.0;
            jerk[c][i] = f1 * oneSixth;
        }
    }
    buildNextBodyTree(s);
}

void publishPositions(const IntegratorState& s, double frameTime, double* bodyX, double* bodyY) {
    const double* base[2] = {s.baseX, s.baseY};
    const double* vel[2] = {s.baseVx, s.baseVy};
    const double* half[2] = {s.halfAccX, s.halfAccY};
    const double* jerk[2] = {s.jerkSixthX, s.jerkSixthY};
    const double* diff2[2] = {s.diff2X, s.diff2Y};
    const double* diff3[2] = {s.diff3X, s.diff3Y};
    double* out[2] = {bodyX, bodyY};
    for (int i = 0; i < s.n; ++i) {
        const double delta = frameTime - s.bodyTime[i];
        const double span = timeSpan(s, i);
        for (int c = 0; c < 2; ++c) {
            const double d3 = diff3[c][i];
            const double a2 = diff2[c][i] + d3 * span;
            const double position =
                base[c][i] +
                delta * (vel[c][i] +
                         delta * (half[c][i] +
                                  delta * (jerk[c][i] +
                                           delta * (a2 * oneTwelfth + delta * d3 * oneTwentieth))));
            storeRelaxed(out[c][i], position);
        }
    }
}

void evaluateVelocities(const IntegratorState& s, double time, double* vx, double* vy) {
    const double* vel[2] = {s.baseVx, s.baseVy};
    const double* half[2] = {s.halfAccX, s.halfAccY};
    const double* jerk[2] = {s.jerkSixthX, s.jerkSixthY};
    const double* diff2[2] = {s.diff2X, s.diff2Y};
    const double* diff3[2] = {s.diff3X, s.diff3Y};
    double* out[2] = {vx, vy};
    for (int i = 0; i < s.n; ++i) {
        const double delta = time - s.bodyTime[i];
        const double span = timeSpan(s, i);
        for (int c = 0; c < 2; ++c) {
            const double d3 = diff3[c][i];
            out[c][i] = velocitySeries(vel[c][i], half[c][i], jerk[c][i], diff2[c][i] + d3 * span,
                                       d3, delta);
        }
    }
}

int nextBody(const IntegratorState& s) {
    return s.nextBodyTree[1];
}

double stepsToReach(const IntegratorState& s, double time) {
    double steps = 0.0;
    for (int i = 0; i < s.n; ++i) {
        if (time > s.bodyTime[i]) {
            steps += (time - s.bodyTime[i]) / s.bodyStep[i];
        }
    }
    return steps;
}

bool nextStepVanishes(const IntegratorState& s) {
    const int k = nextBody(s);
    return !(nextTimeOf(s, k) > s.bodyTime[k]);
}

bool stepOneBody(IntegratorState& s) {
    if (nextStepVanishes(s)) {
        return false;
    }
    const int k = nextBody(s);
    s.simTime = nextTimeOf(s, k);

    // Body k is predicted and improved first, so that the others can be predicted and
    // summed in one pass over the arrays.
    predictChosenBody(s, k);
    const double px = s.predX[k], py = s.predY[k];
    const double softening = s.live->softening;
    const double mergeDistance = activeMergeDistance(*s.live);
    s.watchCloseBodies = mergeDistance > 0.0;
    double newAcc[2] = {0.0, 0.0};
    double closest = std::numeric_limits<double>::infinity();
    if (s.pullBlocks == 0) {
        pullOnChosenBody(s, k, 0, s.n, s.simTime, px, py, softening, newAcc[0], newAcc[1], closest);
    } else {
        sumPullInBlocks(s, k, px, py, softening, newAcc, closest);
    }
    s.closePair = std::nullopt;
    if (closest < mergeDistance * mergeDistance) {
        s.closePair = ClosePair{k, nearestOtherBody(s.predX, s.predY, s.n, k)};
    }

    correctChosenBody(s, k, newAcc);
    updateNextBodyTree(s, k);
    ++s.stepCount;
    return true;
}

void releaseIntegrator(IntegratorState& state) {
    state.pool.reset();
    release(state.blockPull);
    for (double* IntegratorState::*array : stateArrays) {
        release(state.*array);
    }
    release(state.nextBodyTree);
    state = IntegratorState{};
}

namespace {

// The classic scheme behind the seam: the SimulationThread's loop of single-body steps.
class ClassicRun final : public SchemeRun {
public:
    explicit ClassicRun(const SchemeInput& input) {
        prepareIntegrator(state_, input.arrays, input.bodies, input.live);
    }
    ClassicRun(const ClassicRun&) = delete;
    ClassicRun& operator=(const ClassicRun&) = delete;
    ~ClassicRun() override { releaseIntegrator(state_); }

    std::optional<RunFailure> start(int threadCount) override {
        threadCount_ = threadCount;
        startIntegrator(state_, threadCount);
        return std::nullopt;
    }

    Advance advanceTo(double time, const StepCheck& afterStep) override {
        while (time > state_.simTime) {
            if (!stepOneBody(state_)) {
                return {AdvanceEnd::Failed, vanishedStep()};
            }
            if (afterStep()) {
                return {AdvanceEnd::Stopped, {}};
            }
        }
        return {};
    }

    void publishPositions(double time, double* x, double* y) const override {
        orbyx::publishPositions(state_, time, x, y);
    }
    void velocitiesAt(double time, double* vx, double* vy) const override {
        evaluateVelocities(state_, time, vx, vy);
    }
    double time() const override { return state_.simTime; }
    std::int64_t stepCount() const override { return state_.stepCount; }
    int bodyCount() const override { return state_.n; }
    double stepsToReach(double time) const override { return orbyx::stepsToReach(state_, time); }
    std::optional<ClosePair> closePair() const override { return state_.closePair; }

    std::optional<RunFailure> collapsedStep() const override {
        if (nextStepVanishes(state_)) {
            return vanishedStep();
        }
        return std::nullopt;
    }

    std::optional<RunFailure> bodiesChanged(const BodiesChange& change) override {
        restartIntegrator(state_, change, threadCount_);
        return std::nullopt;
    }

private:
    RunFailure vanishedStep() const {
        const int body = nextBody(state_);
        return vanishedStepFailure(state_.n, body, state_.bodyTime[body]);
    }

    IntegratorState state_;
    int threadCount_ = 0;
};

std::unique_ptr<SchemeRun> createClassicRun(const SchemeInput& input) {
    return std::make_unique<ClassicRun>(input);
}

}  // namespace

const IntegrationScheme classicScheme{"classic", ORBYX_TRANSLATABLE("orbyx", "Classic"),
                                      &createClassicRun};

}  // namespace orbyx
