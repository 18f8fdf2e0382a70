#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "model/body_arrays.h"
#include "model/settings.h"
#include "sim/classic_scheme.h"
#include "sim/system_energy.h"
#include "support/circular_pair.h"
#include "support/model_fixture.h"
#include "support/particles.h"

namespace orbyx {
namespace {

using testing::addParticle;
using testing::CircularPair;

class IntegratorTest : public testing::ModelTest {
protected:
    void TearDown() override {
        releaseIntegrator(state);
        arrays.reset();
        ModelTest::TearDown();
    }

    void start() {
        arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
        prepareIntegrator(state, *arrays, bodyList, settings);
        startIntegrator(state, 1);
    }

    // Steps as the SimulationThread does until simTime has reached t.
    void advanceTo(double t) {
        while (t > state.simTime) {
            if (!stepOneBody(state)) {
                ADD_FAILURE() << "the step of body " << nextBody(state) << " vanished";
                return;
            }
        }
    }

    void publish(double t) { publishPositions(state, t, arrays->bodyX, arrays->bodyY); }

    double x(int i) const { return arrays->bodyX[i]; }
    double y(int i) const { return arrays->bodyY[i]; }

    std::shared_ptr<BodyArrays> arrays;
    IntegratorState state;
};

TEST_F(IntegratorTest, TwoEqualMassesAtRestPullEachOtherEquallyAndGetTheSameStep) {
    const struct {
        double mu, r, softening, accuracy;
    } cases[] = {{1.0, 1.0, 0.05, 0.01}, {3.0, 0.5, 0.0, 0.01}, {8.16701e15, 2e5, 0.05, 0.001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mu " << c.mu << " r " << c.r);
        clearBodies(bodyList);
        releaseIntegrator(state);
        settings.softening = c.softening;
        settings.accuracy = c.accuracy;
        addParticle(c.r, 0.0, 0.0, 0.0, c.mu);   // index 1
        addParticle(-c.r, 0.0, 0.0, 0.0, c.mu);  // index 0
        start();

        const double d = 2.0 * c.r;
        const double cInv = 1.0 / (d * d + c.softening);
        const double m3 = c.mu * std::pow(cInv, 1.5);
        const double acceleration = m3 * d;
        EXPECT_DOUBLE_EQ(2.0 * state.halfAccX[0], acceleration);
        EXPECT_DOUBLE_EQ(2.0 * state.halfAccX[1], -acceleration);
        EXPECT_EQ(state.halfAccY[0], 0.0);
        EXPECT_EQ(state.halfAccY[1], 0.0);

        // At rest the second derivative is m3^2 (48 r^3 C - 4 r) in size, worked out by hand
        // from the pair terms; with no softening the step is sqrt(accuracy * 2 r^3 / mu).
        const double secondDerivative =
            m3 * m3 * std::abs(48.0 * c.r * c.r * c.r * cInv - 4.0 * c.r);
        const double step = std::sqrt(c.accuracy * acceleration / secondDerivative);
        EXPECT_EQ(state.bodyStep[0], state.bodyStep[1]);
        EXPECT_NEAR(state.bodyStep[0], step, 1e-14 * step);
        if (c.softening == 0.0) {
            EXPECT_NEAR(step, std::sqrt(c.accuracy * 2.0 * c.r * c.r * c.r / c.mu), 1e-14 * step);
        }
    }
}

TEST_F(IntegratorTest, FirstFrameShowsTheStartingPositionsExactly) {
    addParticle(0.1, 0.7, 0.3, -0.2, 1.5);
    addParticle(-1.3, 0.25, -0.1, 0.05, 0.5);
    addParticle(2.0, -0.6, 0.0, 0.4, 2.0);
    start();
    publish(0.0);
    const double startX[] = {2.0, -1.3, 0.1}, startY[] = {-0.6, 0.25, 0.7};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(x(i), startX[i]) << i;
        EXPECT_EQ(y(i), startY[i]) << i;
    }
}

TEST_F(IntegratorTest, EqualNextTimesStepTheLowerIndexFirst) {
    addParticle(1.0, 0.0, 0.0, 0.0, 1.0);
    addParticle(-1.0, 0.0, 0.0, 0.0, 1.0);
    start();
    const double step = state.bodyStep[0];
    ASSERT_EQ(state.bodyStep[1], step);

    stepOneBody(state);
    EXPECT_EQ(state.simTime, step);
    EXPECT_EQ(state.bodyTime[0], step);
    EXPECT_EQ(state.bodyTime[1], 0.0);

    stepOneBody(state);  // body 1 is now the earliest
    EXPECT_EQ(state.bodyTime[1], step);
    EXPECT_EQ(state.stepCount, 2);
}

TEST_F(IntegratorTest, BodyPastTheFrameTimeIsPublishedBackwardsAlongItsSeries) {
    const CircularPair pair{1.0, 1.0};
    const double softening = settings.softening;
    pair.create(softening);
    start();
    const double frameTime = 0.3;
    advanceTo(frameTime);
    ASSERT_GT(std::max(state.bodyTime[0], state.bodyTime[1]), frameTime);

    publish(frameTime);
    const double angle = pair.speed(softening) / (pair.a / 2.0) * frameTime;
    const double expectX = -pair.a / 2.0 * std::cos(angle),
                 expectY = -pair.a / 2.0 * std::sin(angle);
    // Within the scheme's own error at the default accuracy.
    EXPECT_NEAR(x(0), expectX, 1e-6);
    EXPECT_NEAR(y(0), expectY, 1e-6);
    // The body's own base position is far from the frame's position.
    const int ahead = state.bodyTime[0] > frameTime ? 0 : 1;
    const double sign = ahead == 0 ? 1.0 : -1.0;
    EXPECT_GT(std::abs(state.baseY[ahead] - sign * expectY), 1e-4);
}

// The arithmetic forms of the step's pair loop this processor can run.
std::vector<bool> arithmeticForms() {
    return hasWideArithmetic() ? std::vector<bool>{false, true} : std::vector<bool>{false};
}

TEST_F(IntegratorTest, CircularOrbitKeepsItsRadiusAndEnergyOverOneOrbit) {
    settings.accuracy = 0.001;
    const double softening = settings.softening;
    const CircularPair pair{1.0, 1.0};
    for (const bool wide : arithmeticForms()) {
        SCOPED_TRACE(wide ? "wide arithmetic" : "baseline arithmetic");
        clearBodies(bodyList);
        releaseIntegrator(state);
        pair.create(softening);
        arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
        prepareIntegrator(state, *arrays, bodyList, settings);
        state.wideArithmetic = wide;
        startIntegrator(state, 1);

        const int frames = 400;
        const double frameStep = pair.period(softening) / frames;
        double frameTime = 0.0, startEnergy = 0.0;
        double worstRadius = 0.0, worstEnergy = 0.0;
        double vx[2], vy[2];
        for (int f = 0; f <= frames; ++f) {
            publish(frameTime);
            for (int i = 0; i < 2; ++i) {
                const double radius = std::hypot(x(i), y(i));
                worstRadius = std::max(worstRadius, std::abs(radius / (pair.a / 2.0) - 1.0));
            }
            evaluateVelocities(state, frameTime, vx, vy);
            const double energy =
                systemEnergy(2, arrays->bodyMass, arrays->bodyX, arrays->bodyY, vx, vy, softening);
            if (f == 0) {
                startEnergy = energy;
            }
            worstEnergy = std::max(worstEnergy, std::abs(energy / startEnergy - 1.0));
            frameTime = frameTime + frameStep;
            advanceTo(frameTime);
        }
        EXPECT_LT(worstRadius, 1e-6);
        EXPECT_LT(worstEnergy, 1e-7);
        // After one period the pair is back where it started.
        EXPECT_NEAR(x(0), -pair.a / 2.0, 1e-5);
        EXPECT_NEAR(y(0), 0.0, 1e-5);
    }
}

TEST_F(IntegratorTest, BothArithmeticFormsAgreeUpToRounding) {
    if (!hasWideArithmetic()) {
        GTEST_SKIP() << "this processor has only the baseline form";
    }
    const double bodies[][5] = {{0.0, 0.0, 0.0, 0.0, 3.0},   {1.0, 0.0, 0.0, 1.7, 0.1},
                                {-2.0, 0.5, 0.2, -1.1, 0.2}, {0.3, 2.5, -1.0, 0.1, 0.05},
                                {4.0, -1.0, 0.0, 0.8, 0.3},  {-0.7, -3.0, 0.9, 0.0, 0.15}};
    std::vector<double> finalX[2], finalY[2];
    for (const bool wide : {false, true}) {
        clearBodies(bodyList);
        releaseIntegrator(state);
        for (const auto& b : bodies) {
            addParticle(b[0], b[1], b[2], b[3], b[4]);
        }
        arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
        prepareIntegrator(state, *arrays, bodyList, settings);
        state.wideArithmetic = wide;
        startIntegrator(state, 1);
        advanceTo(5.0);
        publish(5.0);
        finalX[wide].assign(arrays->bodyX, arrays->bodyX + 6);
        finalY[wide].assign(arrays->bodyY, arrays->bodyY + 6);
        EXPECT_GT(state.stepCount, 250);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(finalX[1][i], finalX[0][i], 1e-12) << i;
        EXPECT_NEAR(finalY[1][i], finalY[0][i], 1e-12) << i;
    }
}

TEST_F(IntegratorTest, ChangedAccuracyRulesOnlyTheStepsComputedAfterwards) {
    addParticle(1.0, 0.0, 0.0, 0.5, 1.0);
    addParticle(-1.0, 0.0, 0.0, -0.5, 1.0);
    addParticle(0.0, 3.0, -0.3, 0.0, 0.2);
    start();
    const std::vector<double> before(state.bodyStep, state.bodyStep + 3);
    settings.accuracy = 0.04;
    stepOneBody(state);
    int stepped = -1;
    for (int i = 0; i < 3; ++i) {
        if (state.bodyTime[i] != 0.0) {
            stepped = i;
        } else {
            EXPECT_EQ(state.bodyStep[i], before[i]) << i;
        }
    }
    ASSERT_GE(stepped, 0);
    // The step grows with the square root of accuracy: about twice the old one.
    EXPECT_NEAR(state.bodyStep[stepped] / before[stepped], 2.0, 0.05);
}

// A light body on a circular orbit about a star meets a planet crossing its path. Leaving the
// planet, the light body's rule asks at once for the long step of the star's smooth pull
// (18 times the last one here) and steps over the end of the encounter, which leaves it on
// a wrong orbit; with steps that at most double it leaves on the orbit a run at a far
// smaller accuracy finds.
TEST_F(IntegratorTest, StepLeavingAFlyByGrowsAtMostTwicePerStep) {
    settings.softening = 0.0;
    const auto lightOrbitEnergyAfterFlyBy = [&](double accuracy) {
        releaseIntegrator(state);
        clearBodies(bodyList);
        settings.accuracy = accuracy;
        addParticle(0.0, 0.0, 0.0, 0.0, 1.0);
        addParticle(1.0, 0.0, 0.0, 1.0, 1e-9);
        addParticle(0.9075825619, 1.9794255386, 0.0, -3.0, 1e-4);
        start();
        while (state.simTime < 3.0) {
            const int k = nextBody(state);
            const double previous = state.bodyStep[k];
            EXPECT_TRUE(stepOneBody(state));
            EXPECT_LE(state.bodyStep[k], 2.0 * previous) << "at t = " << state.simTime;
        }
        const int light = static_cast<int>(
            std::min_element(arrays->bodyMass, arrays->bodyMass + 3) - arrays->bodyMass);
        const int star = static_cast<int>(std::max_element(arrays->bodyMass, arrays->bodyMass + 3) -
                                          arrays->bodyMass);
        std::vector<double> vx(3), vy(3);
        evaluateVelocities(state, state.simTime, vx.data(), vy.data());
        publish(state.simTime);
        const double dvx = vx[light] - vx[star], dvy = vy[light] - vy[star];
        return 0.5 * (dvx * dvx + dvy * dvy) -
               1.0 / std::hypot(x(light) - x(star), y(light) - y(star));
    };
    const double reference = lightOrbitEnergyAfterFlyBy(1e-6);
    EXPECT_NEAR(lightOrbitEnergyAfterFlyBy(defaultAccuracy), reference, 0.1 * std::abs(reference));
}

// Systems in which every body moves on a straight line: the step rule gives 0/0 for them.
// The middle body feels no force and no change of force at the start: 0/0 from the rule.
TEST_F(IntegratorTest, MiddleOfASymmetricLineAtRestStaysPut) {
    // Creation orders of the left, middle and right body; the middle lands at index 2, 1, 0.
    const double orders[][3] = {{0.0, -1.0, 1.0}, {-1.0, 0.0, 1.0}, {-1.0, 1.0, 0.0}};
    for (const auto& order : orders) {
        clearBodies(bodyList);
        releaseIntegrator(state);
        for (double position : order) {
            addParticle(position, 0.0, 0.0, 0.0, 1.0);
        }
        start();
        int middle = 0, left = 0, right = 0;
        for (int i = 0; i < 3; ++i) {
            const double position = state.baseX[i];
            (position == 0.0 ? middle : position < 0.0 ? left : right) = i;
        }
        SCOPED_TRACE(::testing::Message() << "middle at index " << middle);
        ASSERT_GT(state.bodyStep[middle], 0.0);
        ASSERT_TRUE(std::isfinite(state.bodyStep[middle]));

        // The outer bodies fall a good way towards the middle one; the small asymmetry is
        // the order in which bodies of equal next time are stepped.
        double frameTime = 0.0;
        for (int f = 0; f <= 60; ++f) {
            publish(frameTime);
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(std::isfinite(x(i)) && std::isfinite(y(i))) << "frame " << f;
            }
            ASSERT_NEAR(x(middle), 0.0, 1e-6) << "frame " << f;
            ASSERT_EQ(y(middle), 0.0);
            ASSERT_NEAR(x(left), -x(right), 1e-6) << "frame " << f;
            frameTime = frameTime + 0.01;
            advanceTo(frameTime);
        }
        EXPECT_LT(x(right), 0.8);
        EXPECT_LT(state.stepCount, 1000);  // no collapse of the middle body's step
    }
}

TEST_F(IntegratorTest, CoincidentBodiesWithoutSofteningGiveNonFinitePositions) {
    settings.softening = 0.0;
    addParticle(1.0, 1.0, 0.0, 0.0, 1.0);
    addParticle(1.0, 1.0, 0.0, 0.0, 1.0);
    start();
    publish(0.0);
    EXPECT_FALSE(std::isfinite(x(0)));
    EXPECT_FALSE(std::isfinite(x(1)));
}

// A system large enough to be shared among threads: seeded random bodies in a disc, bound to
// a heavy one at the centre. The count is not a whole number of pull blocks.
void addLargeSystem() {
    const int n = parallelStepThreshold + pullBlockSize / 2 + 45;
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> coordinate(-20.0, 20.0);
    std::uniform_real_distribution<double> velocity(-0.3, 0.3);
    addParticle(0.0, 0.0, 0.0, 0.0, 1.0);
    for (int i = 1; i < n; ++i) {
        addParticle(coordinate(random), coordinate(random), velocity(random), velocity(random),
                    1e-4);
    }
}

// Every per-body array of the state, in one vector for a bit-for-bit comparison.
std::vector<double> stateValues(const IntegratorState& s) {
    std::vector<double> values;
    for (const double* array :
         {s.baseX,     s.baseY,    s.baseVx,   s.baseVy,   s.bodyTime,   s.prevTime1,  s.prevTime2,
          s.prevTime3, s.bodyStep, s.halfAccX, s.halfAccY, s.jerkSixthX, s.jerkSixthY, s.diff1X,
          s.diff1Y,    s.diff2X,   s.diff2Y,   s.diff3X,   s.diff3Y,     s.predX,      s.predY}) {
        values.insert(values.end(), array, array + s.n);
    }
    values.push_back(s.simTime);
    return values;
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST_F(IntegratorTest, SetUpAndStepsGiveTheSameBitsForAnyThreadCount) {
    addLargeSystem();
    arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
    std::vector<double> afterStart[4], afterSteps[4];
    // 0, the default, shares the set-up only: its steps stay on the calling thread.
    const int threadCounts[] = {1, 3, 8, 0};
    for (int run = 0; run < 4; ++run) {
        releaseIntegrator(state);
        prepareIntegrator(state, *arrays, bodyList, settings);
        startIntegrator(state, threadCounts[run]);
        if (threadCounts[run] > 1) {
            ASSERT_TRUE(state.pool);
            EXPECT_EQ(state.pool->threadCount(), std::min(threadCounts[run], state.pullBlocks));
        } else {
            EXPECT_FALSE(state.pool);
        }
        afterStart[run] = stateValues(state);
        for (int step = 0; step < 400; ++step) {
            stepOneBody(state);
        }
        afterSteps[run] = stateValues(state);
    }
    for (int run = 1; run < 4; ++run) {
        EXPECT_TRUE(sameBits(afterStart[run], afterStart[0])) << threadCounts[run] << " threads";
        EXPECT_TRUE(sameBits(afterSteps[run], afterSteps[0])) << threadCounts[run] << " threads";
    }
}

// The pull summed in blocks on several threads is the sum over every other body, each once:
// after a step the chosen body's new acceleration matches a plain sum over the predictions.
TEST_F(IntegratorTest, BlockedPullSumsEveryOtherBodyOnce) {
    addLargeSystem();
    arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
    prepareIntegrator(state, *arrays, bodyList, settings);
    startIntegrator(state, 4);
    ASSERT_GT(state.pullBlocks, 1);
    const double softening = settings.softening;
    for (int step = 0; step < 50; ++step) {
        const int k = state.nextBodyTree[1];
        stepOneBody(state);
        long double ax = 0.0L, ay = 0.0L;
        for (int j = 0; j < state.n; ++j) {
            if (j != k) {
                const long double dx = state.predX[j] - state.predX[k];
                const long double dy = state.predY[j] - state.predY[k];
                const long double r2 = dx * dx + dy * dy + softening;
                const long double m3 = state.bodyMass[j] / (r2 * std::sqrt(r2));
                ax += m3 * dx;
                ay += m3 * dy;
            }
        }
        const double scale = std::hypot(static_cast<double>(ax), static_cast<double>(ay));
        EXPECT_NEAR(2.0 * state.halfAccX[k], static_cast<double>(ax), 1e-12 * scale) << k;
        EXPECT_NEAR(2.0 * state.halfAccY[k], static_cast<double>(ay), 1e-12 * scale) << k;
    }
}

TEST_F(IntegratorTest, NoNextTimeBelowTenBillionStillStepsTheEarliestBody) {
    addParticle(0.0, 0.0, 2.0, 0.0, 1.0);  // a lone body moving along x
    start();
    const double lateTime = 2e10;
    state.bodyTime[0] = lateTime;
    state.prevTime1[0] = lateTime - state.bodyStep[0];
    state.prevTime2[0] = lateTime - 2.0 * state.bodyStep[0];
    state.prevTime3[0] = lateTime - 3.0 * state.bodyStep[0];
    double previous = state.simTime;
    for (int i = 0; i < 3; ++i) {
        stepOneBody(state);
        EXPECT_GT(state.simTime, previous);
        EXPECT_EQ(state.bodyTime[0], state.simTime);
        previous = state.simTime;
    }
    publish(state.simTime);
    EXPECT_DOUBLE_EQ(x(0), 2.0 * (state.simTime - lateTime));
}

// The step of a body whose time has grown so large that the step no longer changes it
// would divide by zero; it is refused and the state is left as it was.
TEST_F(IntegratorTest, StepBelowTheRoundingOfItsTimeIsNotTaken) {
    addParticle(0.0, 0.0, 2.0, 0.0, 1.0);  // a lone body: its step is the time step, 0.001
    start();
    const double lateTime = 1e20;
    ASSERT_EQ(lateTime + state.bodyStep[0], lateTime);
    state.bodyTime[0] = lateTime;
    state.prevTime1[0] = lateTime;
    state.prevTime2[0] = lateTime;
    state.prevTime3[0] = lateTime;
    const double startX = state.baseX[0], startVx = state.baseVx[0];

    EXPECT_FALSE(stepOneBody(state));
    EXPECT_EQ(nextBody(state), 0);
    EXPECT_EQ(state.simTime, 0.0);
    EXPECT_EQ(state.stepCount, 0);
    EXPECT_EQ(state.bodyTime[0], lateTime);
    EXPECT_EQ(state.baseX[0], startX);
    EXPECT_EQ(state.baseVx[0], startVx);
    publish(lateTime);
    EXPECT_TRUE(std::isfinite(x(0)));
}

// Two bodies at one point, one of them moving: the first step flings them apart with a
// huge force and their steps shrink until one falls below the rounding of its time.
TEST_F(IntegratorTest, CoincidentPairWithAMovingBodyEndsInAStepThatVanishes) {
    addParticle(0.0, 0.0, 0.0, 30.0, 8.16701e15);  // index 1
    addParticle(0.0, 0.0, 0.0, 0.0, 8.16701e18);   // index 0
    start();
    int steps = 0;
    while (steps < 1000 && stepOneBody(state)) {
        ++steps;
    }
    ASSERT_LT(steps, 1000);
    const int k = nextBody(state);
    EXPECT_EQ(state.bodyTime[k] + state.bodyStep[k], state.bodyTime[k]);
    EXPECT_EQ(state.stepCount, steps);
    EXPECT_TRUE(std::isfinite(state.simTime));
}

TEST_F(IntegratorTest, StepsToReachATimeSumWhatEveryBodyNeedsAtItsPresentStep) {
    CircularPair{1.0, 1.0}.create(settings.softening);
    start();
    const double step = state.bodyStep[0];
    ASSERT_EQ(state.bodyStep[1], step);
    EXPECT_EQ(stepsToReach(state, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(stepsToReach(state, 10.0 * step), 20.0);
    // Body 0 is one step ahead of body 1 and its new step is about the old one.
    stepOneBody(state);
    EXPECT_NEAR(stepsToReach(state, 10.0 * step), 19.0, 0.1);
    EXPECT_DOUBLE_EQ(stepsToReach(state, 0.5 * step), 0.5);
    EXPECT_EQ(stepsToReach(state, std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace orbyx
