// What every integration scheme of the table does, whatever its method: one suite, run for
// each row.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/body_arrays.h"
#include "model/settings.h"
#include "sim/integration_schemes.h"
#include "sim/system_energy.h"
#include "support/circular_pair.h"
#include "support/model_fixture.h"
#include "support/particles.h"

namespace orbyx {
namespace {

using testing::addParticle;
using testing::CircularPair;

// A fixture run once for each row of the scheme table. A test adds bodies, calls start() to build
// the arrays and create the scheme, then alternates advanceTo(t) with publish(t) and reads the
// result through x() and y(). The scheme may step past t, so positions are asked for at t itself
// and not at the run's own time. Bodies come out in the reverse of the order they were added: the
// last one added has index 0.
class SchemeContractTest : public testing::ModelTest,
                           public ::testing::WithParamInterface<const IntegrationScheme*> {
protected:
    // The scheme was created from the arrays, the body list and the settings, so it goes first and
    // the base fixture's teardown comes last.
    void TearDown() override {
        run.reset();
        arrays.reset();
        ModelTest::TearDown();
    }

    // May be called again within a test: the old scheme goes before the arrays it was given are
    // replaced. Bodies and settings must be in place beforehand, since the scheme is created from
    // them here. A scheme's start() returns something false on success.
    void start(int threads = 1) {
        run.reset();
        arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
        run = GetParam()->create(SchemeInput{*arrays, bodyList, settings});
        ASSERT_FALSE(run->start(threads));
    }

    // Advances to t with no stop asked for and expects it to be reached.
    void advanceTo(double t) {
        const Advance advance = run->advanceTo(t, [] { return false; });
        ASSERT_EQ(advance.end, AdvanceEnd::Reached) << advance.failure.message;
        ASSERT_GE(run->time(), t);
    }

    // Writes into the same arrays that x() and y() read, so those show the last published time,
    // however far the run has advanced since.
    void publish(double t) { run->publishPositions(t, arrays->bodyX, arrays->bodyY); }
    double x(int i) const { return arrays->bodyX[i]; }
    double y(int i) const { return arrays->bodyY[i]; }

    std::shared_ptr<BodyArrays> arrays;
    std::unique_ptr<SchemeRun> run;
};

TEST_P(SchemeContractTest, StartsAtTimeZeroAndPublishesTheStartingStateExactly) {
    addParticle(1.5, -2.0, 0.25, 0.5, 1.0);
    addParticle(-1.0, 0.75, -0.5, 0.0, 2.0);
    start();
    EXPECT_EQ(run->time(), 0.0);
    EXPECT_EQ(run->stepCount(), 0);
    EXPECT_EQ(run->bodyCount(), 2);
    publish(0.0);
    std::vector<double> vx(2), vy(2);
    run->velocitiesAt(0.0, vx.data(), vy.data());
    EXPECT_EQ(x(0), -1.0);
    EXPECT_EQ(y(0), 0.75);
    EXPECT_EQ(x(1), 1.5);
    EXPECT_EQ(y(1), -2.0);
    // Velocities follow the reversed order too: vx[0] belongs to the body added second, vy[1] to
    // the one added first.
    EXPECT_EQ(vx[0], -0.5);
    EXPECT_EQ(vy[1], 0.5);
    EXPECT_EQ(run->stepsToReach(0.0), 0.0);
}

TEST_P(SchemeContractTest, AdvanceReachesTheTimeAndChecksAfterEveryStep) {
    CircularPair{1.0, 1.0}.create(settings.softening);
    start();
    int checks = 0;
    const Advance advance = run->advanceTo(0.5, [&] {
        ++checks;
        return false;
    });
    EXPECT_EQ(advance.end, AdvanceEnd::Reached);
    EXPECT_GE(run->time(), 0.5);
    EXPECT_GT(checks, 1);
    EXPECT_GE(run->stepCount(), checks);
    EXPECT_LE(run->stepCount(), 2 * checks);  // a step moves one body, or a block of them

    // Already there: no step.
    const std::int64_t steps = run->stepCount();
    // The check would ask for a stop at once, yet the end is Reached: a time already reached is
    // settled before any check counts.
    EXPECT_EQ(run->advanceTo(run->time(), [] { return true; }).end, AdvanceEnd::Reached);
    EXPECT_EQ(run->stepCount(), steps);
    // Further on, the estimate of the steps left grows with the time.
    const double later = run->time() + 1.0;
    EXPECT_GT(run->stepsToReach(later), 0.0);
    EXPECT_GT(run->stepsToReach(later + 1.0), run->stepsToReach(later));
    EXPECT_FALSE(run->collapsedStep());
}

TEST_P(SchemeContractTest, CheckThatAsksToStopEndsTheAdvanceAfterThatStep) {
    CircularPair{1.0, 1.0}.create(settings.softening);
    start();
    int checks = 0;
    // The third check is the first to return true, so exactly three calls show that the advance
    // neither ran on nor asked again.
    const Advance advance = run->advanceTo(10.0, [&] { return ++checks == 3; });
    EXPECT_EQ(advance.end, AdvanceEnd::Stopped);
    EXPECT_EQ(checks, 3);
    EXPECT_LT(run->time(), 10.0);
    // It goes on from there.
    advanceTo(0.1);
}

TEST_P(SchemeContractTest, CircularOrbitFollowsItsCircleAndKeepsItsEnergy) {
    settings.accuracy = 0.001;
    const CircularPair pair{1.0, 1.0};
    pair.create(settings.softening);
    start();
    EnergyErrorMeter energy(2);
    const double period = pair.period(settings.softening);
    double worstEnergy = 0.0;
    // 41 frames cover one whole period, both ends included; frame 10, for example, is a quarter
    // turn. The worst energy error of all frames is kept, so one that swings back by the end still
    // counts.
    for (int f = 0; f <= 40; ++f) {
        const double t = period * f / 40.0;
        advanceTo(t);
        publish(t);
        ASSERT_NEAR(x(0), pair.x0(t, settings.softening), 1e-4) << "frame " << f;
        ASSERT_NEAR(y(0), pair.y0(t, settings.softening), 1e-4) << "frame " << f;
        // The two equal masses circle the origin on opposite sides, so their x values mirror each
        // other.
        ASSERT_NEAR(x(1), -x(0), 1e-6);
        worstEnergy =
            std::max(worstEnergy, std::abs(energy.measure(*run, *arrays, settings.softening, t)));
    }
    EXPECT_LT(worstEnergy, 1e-6);
}

TEST_P(SchemeContractTest, UnacceleratedBodiesMoveOnTheirStraightLines) {
    const struct {
        const char* name;
        std::vector<std::vector<double>> bodies;  // x, y, vx, vy, mu
    } cases[] = {
        {"lone moving body", {{1.0, 2.0, 0.5, -0.25, 1.0}}},
        {"lone body at rest", {{-3.0, 0.5, 0.0, 0.0, 4.0}}},
        {"massless pair", {{0.0, 0.0, 1.0, 0.0, 0.0}, {0.0, 1.0, 0.0, -1.0, 0.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the bodies of the previous case would stay in the list and pull on the new
        // ones.
        clearBodies(bodyList);
        for (const auto& b : c.bodies) {
            addParticle(b[0], b[1], b[2], b[3], b[4]);
        }
        start();
        const int n = static_cast<int>(c.bodies.size());
        for (int f = 0; f < 50; ++f) {
            const double t = f * settings.timeStep;
            advanceTo(t);
            publish(t);
            for (int i = 0; i < n; ++i) {
                // Undoes the reversed order: with two bodies, index 0 is compared with row 1 of
                // the case.
                const auto& b = c.bodies[static_cast<std::size_t>(n - 1 - i)];
                // Position is start plus velocity times time: the lone moving body would be at
                // (2.0, 1.5) at t = 2.
                EXPECT_NEAR(x(i), b[0] + b[2] * t, 1e-12);
                EXPECT_NEAR(y(i), b[1] + b[3] * t, 1e-12);
            }
        }
        advanceTo(50 * settings.timeStep);
        EXPECT_GT(run->stepCount(), 0);
    }
}

// The middle body feels no force and no change of force at the start.
TEST_P(SchemeContractTest, MiddleOfASymmetricLineAtRestStaysPut) {
    for (double position : {-1.0, 0.0, 1.0}) {
        addParticle(position, 0.0, 0.0, 0.0, 1.0);
    }
    start();
    for (int f = 0; f <= 60; ++f) {
        const double t = 0.01 * f;
        advanceTo(t);
        publish(t);
        ASSERT_NEAR(x(1), 0.0, 1e-6) << "frame " << f;
        ASSERT_EQ(y(1), 0.0);
        ASSERT_NEAR(x(0), -x(2), 1e-6) << "frame " << f;
    }
    // By t = 0.6 the outer body must have fallen in from 1.0, so a scheme that moves nothing
    // fails. The step limit, about 50 per frame over 60 frames, catches steps that shrink to
    // almost nothing because the middle body's force is zero.
    EXPECT_LT(x(0), 0.8);
    EXPECT_LT(run->stepCount(), 3000);
}

// A far, light third body is taken away halfway: the pair goes on as if it had been alone,
// on the run's clock and step count.
TEST_P(SchemeContractTest, BodiesChangedGoesOnFromTheGivenStateWithTheNewBodies) {
    settings.accuracy = 0.001;
    const CircularPair pair{1.0, 1.0};
    // Added first so that it gets the last index; the pair keeps indices 0 and 1 when it is
    // removed.
    addParticle(1e6, 0.0, 0.0, 0.0, 1e-12);  // index 2
    pair.create(settings.softening);
    start();
    const double period = pair.period(settings.softening);
    advanceTo(period / 2.0);
    const double t = run->time();
    const std::int64_t steps = run->stepCount();

    // Room for three, because the run still has the third body when its state is read. The state
    // is taken at the run's own time, which may lie past the half period, and handed back with
    // that same time.
    std::vector<double> x3(3), y3(3), vx3(3), vy3(3);
    run->publishPositions(t, x3.data(), y3.data());
    run->velocitiesAt(t, vx3.data(), vy3.data());
    clearBodies(bodyList);
    pair.create(settings.softening);
    const std::shared_ptr<BodyArrays> pairArrays = buildBodyArrays(bodyList, false);
    ASSERT_FALSE(run->bodiesChanged(
        BodiesChange{*pairArrays, t, x3.data(), y3.data(), vx3.data(), vy3.data()}));
    EXPECT_EQ(run->bodyCount(), 2);
    EXPECT_EQ(run->time(), t);
    EXPECT_EQ(run->stepCount(), steps);
    publish(t);
    EXPECT_EQ(x(0), x3[0]);
    EXPECT_EQ(y(1), y3[1]);

    advanceTo(period);
    publish(period);
    // Removing the light body must not disturb the orbit, so the pair is held to the same circle
    // and tolerance as one that ran undisturbed.
    EXPECT_NEAR(x(0), pair.x0(period, settings.softening), 1e-4);
    EXPECT_NEAR(y(0), pair.y0(period, settings.softening), 1e-4);
    EXPECT_GT(run->stepCount(), steps);
}

TEST_P(SchemeContractTest, FramesDoNotDependOnTheThreadCount) {
    std::vector<std::vector<double>> frames[2];
    const int threadCounts[] = {1, 4};
    for (int r = 0; r < 2; ++r) {
        clearBodies(bodyList);
        for (int i = 0; i < 40; ++i) {
            // Spreads 40 bodies along a spiral, from radius 1.0 out to 2.95, with unequal masses.
            const double angle = 0.7 * i, radius = 1.0 + 0.05 * i;
            addParticle(radius * std::cos(angle), radius * std::sin(angle), -std::sin(angle),
                        std::cos(angle), 0.01 + 0.001 * i);
        }
        start(threadCounts[r]);
        for (int f = 0; f < 5; ++f) {
            advanceTo(0.02 * f);
            publish(0.02 * f);
            // Copied, because the next publish overwrites the arrays.
            frames[r].emplace_back(arrays->bodyX, arrays->bodyX + arrays->n);
            frames[r].emplace_back(arrays->bodyY, arrays->bodyY + arrays->n);
        }
    }
    // Compared exactly, without a tolerance: floating-point sums depend on their order, so
    // splitting the work among four threads must not change the order in which a body's forces are
    // added.
    EXPECT_EQ(frames[0], frames[1]);
}

// GoogleTest builds the test names from this, so scheme names must be unique and hold only
// letters, digits and underscores.
std::string schemeName(const ::testing::TestParamInfo<const IntegrationScheme*>& info) {
    return std::string(info.param->name);
}

// Takes its rows from the table itself, so a scheme added there is held to this contract without a
// change here.
INSTANTIATE_TEST_SUITE_P(EveryScheme, SchemeContractTest,
                         ::testing::ValuesIn(integrationSchemes().begin(),
                                             integrationSchemes().end()),
                         schemeName);

// Looking up an unknown name gives -1, and row -1 gives the default scheme, so the two lookups can
// be chained without a test between them. A row just past the end falls back the same way.
TEST(SchemeTableTest, NamesFindTheirRowsAndAnUnknownRowIsTheDefault) {
    const auto schemes = integrationSchemes();
    ASSERT_FALSE(schemes.empty());
    EXPECT_EQ(schemes[0]->name, "classic");
    for (std::size_t row = 0; row < schemes.size(); ++row) {
        EXPECT_EQ(schemeRow(schemes[row]->name), static_cast<int>(row));
        EXPECT_EQ(&schemeAt(static_cast<int>(row)), schemes[row]);
        EXPECT_FALSE(schemes[row]->label.empty());
    }
    EXPECT_EQ(schemeRow("bogus"), -1);
    EXPECT_EQ(&schemeAt(-1), schemes[defaultIntegrator]);
    EXPECT_EQ(&schemeAt(static_cast<int>(schemes.size())), schemes[defaultIntegrator]);
}

}  // namespace
}  // namespace orbyx
