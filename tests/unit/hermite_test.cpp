// The Hermite scheme with block steps: accuracy against Kepler, order, block times, threads,
// refusals, and agreement with the classic scheme.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/body_arrays.h"
#include "model/settings.h"
#include "scenario/scenario_file.h"
#include "sim/classic_scheme.h"
#include "sim/hermite_scheme.h"
#include "sim/system_energy.h"
#include "support/circular_pair.h"
#include "support/model_fixture.h"
#include "support/particles.h"

namespace orbyx {
namespace {

using testing::addParticle;
using testing::CircularPair;

class HermiteTest : public testing::ModelTest {
protected:
    void TearDown() override {
        hermiteRelease(state);
        arrays.reset();
        ModelTest::TearDown();
    }

    void start(int threads = 1, double sharedBlockPairs = hermiteSharedBlockPairs) {
        hermiteRelease(state);
        arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
        hermitePrepare(state, *arrays, bodyList, settings);
        state.sharedBlockPairs = sharedBlockPairs;
        state.defaultSharedBlockPairs = sharedBlockPairs;
        hermiteStart(state, threads);
    }

    void advanceTo(double t) {
        while (t > state.time) {
            ASSERT_TRUE(hermiteStepBlock(state)) << "a step vanished at " << state.time;
        }
    }

    void publish(double t) { hermitePositions(state, t, arrays->bodyX, arrays->bodyY); }
    double x(int i) const { return arrays->bodyX[i]; }
    double y(int i) const { return arrays->bodyY[i]; }

    // How far body 0 of a Kepler pair that started at apocentre is from there after one
    // period, as a share of the orbit's semi-major axis.
    double keplerMiss(double period, double apocentre, double a) {
        publish(period);
        return std::hypot(x(0) + apocentre / 2.0, y(0)) / a;
    }

    std::shared_ptr<BodyArrays> arrays;
    HermiteState state;
};

// Two bodies of gravitational parameter mu each on a Kepler ellipse of eccentricity e and
// semi-major axis a (of their separation), starting at apocentre, without softening.
struct KeplerPair {
    double mu, a, e;

    double period() const { return 2.0 * std::numbers::pi * std::sqrt(a * a * a / (2.0 * mu)); }
    void create() const {
        const double apocentre = a * (1.0 + e);
        const double relativeSpeed = std::sqrt(2.0 * mu * (1.0 - e) / apocentre);
        addParticle(apocentre / 2.0, 0.0, 0.0, relativeSpeed / 2.0, mu);
        addParticle(-apocentre / 2.0, 0.0, 0.0, -relativeSpeed / 2.0, mu);
    }
};

TEST_F(HermiteTest, CircularOrbitDriftsLittlePerOrbit) {
    const CircularPair pair{1.0, 1.0};
    pair.create(settings.softening);
    start();
    const double period = pair.period(settings.softening);
    double worstRadius = 0.0;
    for (int f = 0; f <= 100; ++f) {
        const double t = period * f / 100.0;
        advanceTo(t);
        publish(t);
        worstRadius = std::max(worstRadius, std::abs(std::hypot(x(0), y(0)) / 0.5 - 1.0));
    }
    EXPECT_LT(worstRadius, 1e-6) << worstRadius;
    EXPECT_NEAR(x(0), -0.5, 1e-6);
    EXPECT_NEAR(y(0), 0.0, 1e-6);
}

TEST_F(HermiteTest, EccentricOrbitKeepsItsEnergyAndKeplersPeriod) {
    settings.softening = 0.0;
    const KeplerPair pair{1.0, 1.0, 0.9};
    pair.create();
    start();
    double worstEnergy = 0.0;
    std::vector<double> vx(2), vy(2);
    const double first = [&] {
        hermiteVelocities(state, 0.0, vx.data(), vy.data());
        publish(0.0);
        return systemEnergy(2, arrays->bodyMass, arrays->bodyX, arrays->bodyY, vx.data(), vy.data(),
                            0.0);
    }();
    for (int f = 1; f <= 200; ++f) {
        const double t = pair.period() * f / 200.0;
        advanceTo(t);
        publish(t);
        hermiteVelocities(state, t, vx.data(), vy.data());
        const double energy = systemEnergy(2, arrays->bodyMass, arrays->bodyX, arrays->bodyY,
                                           vx.data(), vy.data(), 0.0);
        worstEnergy = std::max(worstEnergy, std::abs(energy / first - 1.0));
    }
    EXPECT_LT(worstEnergy, 1e-5) << worstEnergy;
    // Back at apocentre after Kepler's period, and the pericentre pass took the steps down.
    EXPECT_LT(keplerMiss(pair.period(), pair.a * (1.0 + pair.e), pair.a), 1e-5);
    EXPECT_GT(state.stepCount, 200);
}

// Four times smaller accuracy halves the steps (dt goes with its square root), and a
// fourth-order scheme's error then falls about sixteenfold.
TEST_F(HermiteTest, ErrorFallsWithTheFourthPowerOfTheStep) {
    settings.softening = 0.0;
    settings.timeStep = 1.0;  // no step held at the largest
    const KeplerPair pair{1.0, 1.0, 0.5};
    std::vector<double> misses;
    for (double eta : {0.04, 0.01, 0.0025}) {
        clearBodies(bodyList);
        settings.accuracy = eta;
        pair.create();
        start();
        advanceTo(pair.period());
        misses.push_back(keplerMiss(pair.period(), pair.a * (1.0 + pair.e), pair.a));
    }
    for (std::size_t k = 1; k < misses.size(); ++k) {
        const double order = std::log2(misses[k - 1] / misses[k]);
        EXPECT_GT(order, 3.3) << "between accuracy " << k - 1 << " and " << k;
        EXPECT_LT(order, 4.7) << "between accuracy " << k - 1 << " and " << k;
    }
}

// A cluster with close pairs, so that steps spread over many powers of two.
void createCluster(int n, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(-1.0, 1.0);
    for (int i = 0; i < n; ++i) {
        addParticle(place(random), place(random), 0.3 * place(random), 0.3 * place(random),
                    0.01 + 0.01 * (i % 3));
    }
}

TEST_F(HermiteTest, BlockTimesStayWholeMultiplesOfPowerOfTwoSteps) {
    settings.softening = 1e-4;
    createCluster(40, 7);
    start();
    ASSERT_EQ(state.maxStep, 0x1p1);  // the power of two at or above 1024 time steps of 0.001
    double smallest = state.maxStep, largest = 0.0;
    for (int block = 0; block < 3000; ++block) {
        ASSERT_TRUE(hermiteStepBlock(state));
        ASSERT_GT(state.blockSize, 0);
        for (int i = 0; i < state.n; ++i) {
            const double step = state.bodyStep[i];
            int exponent = 0;
            ASSERT_EQ(std::frexp(step, &exponent), 0.5) << "body " << i;
            ASSERT_LE(step, state.maxStep);
            ASSERT_EQ(std::fmod(state.bodyTime[i], step), 0.0) << "body " << i;
            ASSERT_LE(state.bodyTime[i], state.time);
            ASSERT_GT(state.bodyTime[i] + step, state.time);
            smallest = std::min(smallest, step);
            largest = std::max(largest, step);
        }
        for (int b = 0; b < state.blockSize; ++b) {
            ASSERT_EQ(state.bodyTime[state.block[b]], state.time);
        }
    }
    EXPECT_LE(smallest * 8.0, largest);  // steps of several sizes did meet
}

TEST_F(HermiteTest, FramesAreTheSameBitsForAnyThreadCount) {
    settings.softening = 1e-4;
    // 0, the default, shares a block only while sharing pays, as timed during the run.
    std::vector<std::vector<double>> frames[4];
    const int threadCounts[] = {1, 4, 8, 0};
    for (int r = 0; r < 4; ++r) {
        clearBodies(bodyList);
        createCluster(60, 11);
        start(threadCounts[r], 0.0);  // every block shared, however small
        if (threadCounts[r] > 1) {
            ASSERT_NE(state.pool, nullptr);
        }
        EXPECT_EQ(state.adaptiveSharing, threadCounts[r] == 0);
        for (int f = 0; f < 6; ++f) {
            advanceTo(0.01 * f);
            publish(0.01 * f);
            frames[r].emplace_back(arrays->bodyX, arrays->bodyX + arrays->n);
            frames[r].emplace_back(arrays->bodyY, arrays->bodyY + arrays->n);
        }
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[2], frames[0]);
    EXPECT_EQ(frames[3], frames[0]);
}

// A body whose step no longer moves its time: the block is refused and nothing changes, and
// the run's message names the body and the time, as for the classic scheme.
TEST_F(HermiteTest, StepBelowTheRoundingOfItsTimeIsRefusedWithTheClassicMessage) {
    addParticle(0.0, 0.0, 2.0, 0.0, 1.0);
    addParticle(5.0, 0.0, 0.0, 1.0, 1.0);
    start();
    const double lateTime = 0x1p70;
    ASSERT_EQ(lateTime + state.bodyStep[1], lateTime);
    state.bodyTime[1] = lateTime;
    state.bodyTime[0] = lateTime;
    EXPECT_EQ(hermiteVanishedBody(state), 0);
    EXPECT_FALSE(hermiteStepBlock(state));
    EXPECT_EQ(state.stepCount, 0);
    EXPECT_EQ(state.time, 0.0);

    clearBodies(bodyList);
    addParticle(0.0, 0.0, 2.0, 0.0, 1.0);
    arrays = buildBodyArrays(bodyList, false);
    std::unique_ptr<SchemeRun> run = hermiteScheme.create(SchemeInput{*arrays, bodyList, settings});
    ASSERT_FALSE(run->start(1));
    const double x0[] = {0.0}, v0[] = {2.0}, zero[] = {0.0};
    ASSERT_FALSE(run->bodiesChanged(BodiesChange{*arrays, lateTime, x0, zero, v0, zero}));
    const Advance advance = run->advanceTo(lateTime + 1e9, [] { return false; });
    EXPECT_EQ(advance.end, AdvanceEnd::Failed);
    EXPECT_EQ(advance.failure.message,
              "The time step of body 1 of 1 fell below the precision of the time 1.18059e+21; "
              "the run was stopped.");
    EXPECT_EQ(run->collapsedStep()->message, advance.failure.message);
}

// Positions of every body at the frames of one scenario file, with one scheme and accuracy.
std::vector<double> framesOf(const IntegrationScheme& scheme, const std::string& path,
                             double accuracy, int frames, double& size) {
    const ScenarioRead read = readScenario(path);
    EXPECT_FALSE(read.error) << path;
    applyScenario(read, settings, bodyList);
    settings.accuracy = accuracy;
    const std::shared_ptr<BodyArrays> arrays = buildBodyArrays(bodyList, false);
    std::unique_ptr<SchemeRun> run = scheme.create(SchemeInput{*arrays, bodyList, settings});
    EXPECT_FALSE(run->start(1));
    const int n = arrays->n;
    std::vector<double> positions;
    size = 0.0;
    for (int f = 0; f < frames; ++f) {
        const double t = f * settings.timeStep;
        EXPECT_EQ(run->advanceTo(t, [] { return false; }).end, AdvanceEnd::Reached);
        run->publishPositions(t, arrays->bodyX, arrays->bodyY);
        for (int i = 0; i < n; ++i) {
            positions.push_back(arrays->bodyX[i]);
            positions.push_back(arrays->bodyY[i]);
            if (f == 0) {
                size = std::max(size, std::hypot(arrays->bodyX[i] - centreOfMassX(*arrays),
                                                 arrays->bodyY[i] - centreOfMassY(*arrays)));
            }
        }
    }
    run.reset();
    clearBodies(bodyList);
    return positions;
}

// Fixtures no part of the scheme was tuned on: the bundled examples and a test system.
TEST_F(HermiteTest, AtAThousandthItFollowsTheClassicSchemeAtAHundredThousandth) {
    const std::string files[] = {
        std::string(ORBYX_EXAMPLES_DIR) + "/planets.orx",
        std::string(ORBYX_EXAMPLES_DIR) + "/binary-star.orx",
        std::string(ORBYX_EXAMPLES_DIR) + "/ring.orx",
        std::string(ORBYX_FIXTURES_DIR) + "/app/star_and_planet.orx",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        double size = 0.0;
        const std::vector<double> classic = framesOf(classicScheme, file, 1e-5, 400, size);
        const std::vector<double> hermite = framesOf(hermiteScheme, file, 1e-3, 400, size);
        ASSERT_EQ(classic.size(), hermite.size());
        ASSERT_GT(size, 0.0);
        double worst = 0.0;
        for (std::size_t k = 0; k < classic.size(); ++k) {
            worst = std::max(worst, std::abs(classic[k] - hermite[k]));
        }
        EXPECT_LT(worst / size, 1e-4) << worst / size;
    }
}

}  // namespace
}  // namespace orbyx
