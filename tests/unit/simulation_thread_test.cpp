#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "sim/integration_schemes.h"
#include "sim/run.h"
#include "sim/simulation_thread.h"
#include "support/model_fixture.h"
#include "support/particles.h"
#include "support/thread_launchers.h"

namespace orbyx {
namespace {

using namespace std::chrono_literals;
using testing::addParticle;

// What the SimulationThread published for one frame, as its observer saw it.
struct Frame {
    double time = 0.0;
    std::int64_t steps = 0;
    double simTime = 0.0;
    std::vector<double> x, y;

    bool operator==(const Frame&) const = default;
};

// Polls a condition for up to ten seconds; a time-out is a failure, not a measurement.
bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 10000; ++i) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

// A SimulationThread with the test in the RenderThread's place: the test takes frames
// through the handshake, and the observer records every published frame.
struct RecordedRun {
    RunChannel channel;
    FrameHandshake& handshake = channel.handshake;
    std::mutex mutex;
    std::vector<Frame> recorded;
    WorkerThread thread{"simulation", [this](WorkerThread& self) {
                            runSimulation(self, channel, bodyList, settings,
                                          [this](const SchemeRun& scheme, const BodyArrays& arrays,
                                                 double t) { record(scheme, arrays, t); });
                        }};

    ~RecordedRun() { close(); }

    void record(const SchemeRun& scheme, const BodyArrays& arrays, double frameTime) {
        Frame frame{frameTime, scheme.stepCount(), scheme.time(), {}, {}};
        frame.x.assign(arrays.bodyX, arrays.bodyX + arrays.n);
        frame.y.assign(arrays.bodyY, arrays.bodyY + arrays.n);
        std::lock_guard lock(mutex);
        recorded.push_back(std::move(frame));
    }

    // Asks for a pause and keeps taking frames until the thread is held at a pause point.
    ::testing::AssertionResult pauseAndHold() {
        thread.pause();
        for (int i = 0; i < 10000; ++i) {
            if (thread.heldAtPausePoint()) {
                return ::testing::AssertionSuccess();
            }
            if (handshake.positionsReady.waitFor(1ms)) {
                handshake.positionsTaken.set();
            }
        }
        return ::testing::AssertionFailure() << "the thread did not reach a pause point";
    }

    // Waits for the next frame and hands positionsTaken back.
    ::testing::AssertionResult takeFrame() {
        if (!handshake.positionsReady.waitFor(10s)) {
            return ::testing::AssertionFailure() << "no frame was published";
        }
        handshake.positionsTaken.set();
        return ::testing::AssertionSuccess();
    }

    // What closing the run does to the thread: stop, let it run, wake its wait, wait for it.
    void close() {
        channel.stopRequested = 1;
        thread.resume();
        handshake.positionsTaken.set();
        thread.join();
    }

    std::vector<Frame> frames() {
        std::lock_guard lock(mutex);
        return recorded;
    }
};

class SimulationThreadTest : public testing::ModelTest {
protected:
    void TearDown() override {
        run.reset();
        ModelTest::TearDown();
    }

    std::unique_ptr<RecordedRun> run = std::make_unique<RecordedRun>();
};

// A tight binary and a distant third body: several steps per frame.
void addBinaryWithCompanion() {
    addParticle(0.1, 0.0, 0.0, 0.86, 1.0);
    addParticle(-0.1, 0.0, 0.0, -0.86, 1.0);
    addParticle(3.0, 0.0, 0.0, 0.8, 0.5);
}

TEST_F(SimulationThreadTest, RunWithoutBodiesReturnsAtOnce) {
    run->thread.resume();
    run->thread.join();
    EXPECT_TRUE(run->thread.hasFinished());
    EXPECT_FALSE(run->channel.simulationRunning());
    EXPECT_EQ(run->channel.arrays.take(), nullptr);
    EXPECT_FALSE(run->handshake.positionsReady.waitFor(0ms));
    EXPECT_EQ(run->frames().size(), 0u);
}

TEST_F(SimulationThreadTest, RunClosedBeforeRunBuildsEndsAndEmptiesTheList) {
    addParticle(1.0, 0.0, 0.0, 0.0, 1.0);
    makeStar(bodyList.head, 1, colourTable[0].emission, 1);
    addParticle(-1.0, 0.0, 0.0, 0.0, 1.0);
    run->close();
    EXPECT_EQ(run->frames().size(), 0u);
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(bodyList.totalMass, 0.0);
    EXPECT_FALSE(run->channel.simulationRunning());
    EXPECT_EQ(run->channel.arrays.take(), nullptr);
}

TEST_F(SimulationThreadTest, PublishesTheStartThenOneFramePerTimeStepAndEmptiesTheListAtTheEnd) {
    settings.timeStep = 0.05;
    addParticle(0.5, 0.0, 0.0, 0.7, 1.0);
    addParticle(-0.5, 0.25, 0.0, -0.7, 1.0);
    run->thread.resume();
    ASSERT_TRUE(eventually([&] { return run->channel.simulationRunning(); }));
    const std::shared_ptr<BodyArrays> held = run->channel.arrays.take();
    ASSERT_NE(held, nullptr);
    for (int f = 0; f < 5; ++f) {
        ASSERT_TRUE(run->takeFrame());
    }
    const std::vector<Frame> seen = run->frames();
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[0].x, (std::vector<double>{-0.5, 0.5}));
    EXPECT_EQ(seen[0].y, (std::vector<double>{0.25, 0.0}));
    EXPECT_EQ(seen[0].steps, 0);
    double frameTime = 0.0;
    for (std::size_t f = 0; f < 5; ++f) {
        EXPECT_EQ(seen[f].time, frameTime) << f;
        EXPECT_GE(seen[f].simTime, frameTime) << f;
        frameTime = frameTime + settings.timeStep;
    }
    EXPECT_GT(seen[4].steps, seen[3].steps);

    run->close();
    EXPECT_FALSE(run->channel.simulationRunning());
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(run->channel.arrays.take(), nullptr);
    // A holder keeps the arrays alive after the run withdrew them.
    EXPECT_EQ(held->n, 2);
    EXPECT_EQ(held->bodyX[0], run->frames().back().x[0]);
}

TEST_F(SimulationThreadTest, ZeroTimeStepRepublishesTheSameFrame) {
    settings.timeStep = 0.0;
    addBinaryWithCompanion();
    run->thread.resume();
    for (int f = 0; f < 6; ++f) {
        ASSERT_TRUE(run->takeFrame());
    }
    const std::vector<Frame> seen = run->frames();
    ASSERT_GE(seen.size(), 6u);
    for (const Frame& frame : seen) {
        EXPECT_EQ(frame, seen[0]);
    }
    EXPECT_EQ(seen[0].steps, 0);
}

// A time step that cannot take the frames on, applied during a run: one that is not positive
// holds the frame time, so the frame is published again; one below the precision of the
// frame time, or one whose frame would take more steps than can be counted, stops the run.
TEST_F(SimulationThreadTest, TimeStepsThatCannotTakeTheFramesOnHoldOrStopTheRun) {
    const char* tooLarge = " would take more than 100000000 steps; the run was stopped.";
    const struct {
        double timeStep;
        // The message around the frame time it names; no message: the frame is held.
        const char* messageBefore;
        const char* messageAfter;
    } cases[] = {
        {-0.001, nullptr, nullptr},
        {std::nan(""), nullptr, nullptr},
        {1e-30, "The time step 1e-30 is too small: it is below the precision of the frame time ",
         "; the run was stopped."},
        {1e308, "The time step 1e+308 is too large: the frame after the time ", tooLarge},
        {std::numeric_limits<double>::infinity(),
         "The time step inf is too large: the frame after the time ", tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "time step " << c.timeStep);
        run = std::make_unique<RecordedRun>();
        resetProcessState();
        addBinaryWithCompanion();
        run->thread.resume();
        for (int f = 0; f < 3; ++f) {
            ASSERT_TRUE(run->takeFrame());
        }
        settings.timeStep = c.timeStep;
        if (c.messageBefore == nullptr) {
            // The frame being integrated may still have read the old step.
            for (int f = 0; f < 4; ++f) {
                ASSERT_TRUE(run->takeFrame());
            }
            const std::vector<Frame> seen = run->frames();
            ASSERT_GE(seen.size(), 7u);
            EXPECT_EQ(seen[seen.size() - 1], seen[seen.size() - 2]);
            EXPECT_EQ(seen[seen.size() - 2], seen[seen.size() - 3]);
            EXPECT_TRUE(std::isfinite(seen.back().time));
            for (double position : seen.back().x) {
                EXPECT_TRUE(std::isfinite(position));
            }
            EXPECT_EQ(run->channel.failure(), nullptr);
            continue;
        }
        ASSERT_TRUE(eventually([&] {
            if (run->handshake.positionsReady.waitFor(0ms)) {
                run->handshake.positionsTaken.set();
            }
            return run->channel.failure() != nullptr;
        }));
        // It stopped on its way from the last frame it published.
        std::ostringstream expected;
        expected << c.messageBefore << run->frames().back().time << c.messageAfter;
        EXPECT_EQ(run->channel.failure()->message, expected.str());
        // That frame may still wait to be taken; none follows it.
        if (run->handshake.positionsReady.waitFor(0ms)) {
            run->handshake.positionsTaken.set();
        }
        EXPECT_FALSE(run->handshake.positionsReady.waitFor(20ms));
    }
}

TEST_F(SimulationThreadTest, AtMostOneFrameIsOutstanding) {
    addBinaryWithCompanion();
    run->thread.resume();
    // Frame 0 passes without waiting; the thread then waits until it is taken.
    ASSERT_TRUE(run->handshake.positionsReady.waitFor(10s));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(run->frames().size(), 1u);
    run->handshake.positionsTaken.set();
    ASSERT_TRUE(run->handshake.positionsReady.waitFor(10s));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(run->frames().size(), 2u);
}

TEST_F(SimulationThreadTest, ChangedTimeStepKeepsTheCurrentTargetAndRulesTheNextFrames) {
    addBinaryWithCompanion();
    run->thread.resume();
    ASSERT_TRUE(run->takeFrame());
    ASSERT_TRUE(run->takeFrame());
    settings.timeStep = 0.004;
    for (int f = 0; f < 4; ++f) {
        ASSERT_TRUE(run->takeFrame());
    }
    const std::vector<Frame> seen = run->frames();
    ASSERT_GE(seen.size(), 6u);
    // Each frame advances by the timeStep read after the previous one was published:
    // 0.001 until the change is seen, then 0.004 for good.
    bool changed = false;
    for (std::size_t f = 1; f < 6; ++f) {
        const bool old = seen[f].time == seen[f - 1].time + 0.001;
        const bool updated = seen[f].time == seen[f - 1].time + 0.004;
        EXPECT_TRUE(updated || (old && !changed)) << "frame " << f;
        changed = changed || updated;
    }
    EXPECT_EQ(seen[1].time, 0.001);
    EXPECT_EQ(seen[5].time, seen[4].time + 0.004);
}

TEST_F(SimulationThreadTest, PausedRunMakesNoProgressAndResumesExactlyWhereItStopped) {
    settings.timeStep = 0.05;
    const std::size_t frameTotal = 24;

    // The same run once without interruption...
    addBinaryWithCompanion();
    run->thread.resume();
    for (std::size_t f = 0; f < frameTotal; ++f) {
        ASSERT_TRUE(run->takeFrame());
    }
    run->close();
    const std::vector<Frame> straight = run->frames();

    // ...and once paused now and then, mostly in the middle of a frame's integration.
    addBinaryWithCompanion();
    RecordedRun paused;
    paused.thread.resume();
    for (std::size_t f = 0; f < frameTotal; ++f) {
        ASSERT_TRUE(paused.takeFrame());
        if (f % 5 == 2) {
            ASSERT_TRUE(paused.pauseAndHold());
            const std::size_t before = paused.frames().size();
            std::this_thread::sleep_for(20ms);
            EXPECT_TRUE(paused.thread.heldAtPausePoint());
            EXPECT_EQ(paused.frames().size(), before);
            paused.thread.resume();
        }
    }
    paused.close();

    const std::vector<Frame> resumed = paused.frames();
    ASSERT_GE(straight.size(), frameTotal);
    ASSERT_GE(resumed.size(), frameTotal);
    for (std::size_t f = 0; f < frameTotal; ++f) {
        EXPECT_EQ(resumed[f], straight[f]) << "frame " << f;
    }
    EXPECT_GT(straight[frameTotal - 1].steps, 100);
}

TEST_F(SimulationThreadTest, StopWhileWaitingForTheHandBackHoldsRightAfterTheWait) {
    addBinaryWithCompanion();
    run->thread.resume();
    // Frame 0 is taken but not handed back: the thread integrates frame 1, then waits.
    ASSERT_TRUE(run->handshake.positionsReady.waitFor(10s));
    // A pause that finds the thread before the wait holds it there; let it go on for a while
    // (a frame may take many steps) and try again until the pause finds it inside the wait.
    bool inTheWait = false;
    for (int attempt = 0; attempt < 100 && !inTheWait; ++attempt) {
        run->thread.pause();
        std::this_thread::sleep_for(20ms);
        inTheWait = !run->thread.heldAtPausePoint();
        if (!inTheWait) {
            run->thread.resume();
            std::this_thread::sleep_for(5ms);
        }
    }
    ASSERT_TRUE(inTheWait);
    const std::vector<Frame> before = run->frames();
    ASSERT_EQ(before.size(), 1u);

    run->handshake.positionsTaken.set();
    ASSERT_TRUE(eventually([&] { return run->thread.heldAtPausePoint(); }));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(run->frames(), before);
    EXPECT_FALSE(run->handshake.positionsReady.waitFor(0ms));

    run->thread.resume();
    ASSERT_TRUE(run->takeFrame());
    const std::vector<Frame> after = run->frames();
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[1].time, settings.timeStep);
}

TEST_F(SimulationThreadTest, StepThatVanishesStopsTheRunAndKeepsItUntilItIsClosed) {
    // Two bodies at one point, one moving: the classic scheme's steps vanish during the second
    // frame.
    settings.integrator = schemeRow("classic");
    addParticle(0.0, 0.0, 0.0, 30.0, 8.16701e15);
    addParticle(0.0, 0.0, 0.0, 0.0, 8.16701e18);
    std::atomic<int> notices{0};
    run->channel.failureNotice = [&] { ++notices; };
    run->thread.resume();
    ASSERT_TRUE(run->takeFrame());
    ASSERT_TRUE(run->takeFrame());
    ASSERT_TRUE(eventually([&] { return run->channel.failure() != nullptr; }));
    EXPECT_EQ(run->channel.failure()->message,
              "The time step of body 2 of 2 fell below the precision of the time 0.001; the run "
              "was stopped.");
    EXPECT_EQ(notices, 1);

    // No further frame, and the run's state stays as it was until the close.
    EXPECT_FALSE(run->handshake.positionsReady.waitFor(50ms));
    EXPECT_EQ(run->frames().size(), 2u);
    EXPECT_FALSE(run->thread.hasFinished());
    EXPECT_TRUE(run->channel.simulationRunning());
    EXPECT_EQ(bodyList.bodyCount, 2);
    for (const Frame& frame : run->frames()) {
        for (double position : frame.y) {
            EXPECT_TRUE(std::isfinite(position));
        }
    }

    run->close();
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_FALSE(run->channel.simulationRunning());
    EXPECT_EQ(notices, 1);
}

// The run's owner as a test: tasks posted to it wait in a queue until the test runs them.
struct OwnerQueue final : RunObserver {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
    std::vector<RunState> states;
    std::vector<std::string> failures;

    RunOwner owner() {
        return {[this](std::function<void()> task) {
                    std::lock_guard lock(mutex);
                    tasks.push_back(std::move(task));
                },
                [this](const RunFailure& failure) { failures.push_back(failure.message); }};
    }
    std::vector<std::function<void()>> takeTasks() {
        std::lock_guard lock(mutex);
        return std::exchange(tasks, {});
    }
    void runStateChanged(RunState state) override { states.push_back(state); }
    void runEnding() override {}
};

// The coincident pair of the test above, run by a Run whose frames the test takes.
::testing::AssertionResult runUntilItStopsByItself(orbyx::Run& run, OwnerQueue& queue) {
    settings.integrator = schemeRow("classic");
    addParticle(0.0, 0.0, 0.0, 30.0, 8.16701e15);
    addParticle(0.0, 0.0, 0.0, 0.0, 8.16701e18);
    run.addObserver(queue);
    if (!run.start()) {
        return ::testing::AssertionFailure() << "Run was refused";
    }
    FrameHandshake& handshake = run.channel().handshake;
    for (int f = 0; f < 2; ++f) {
        if (!handshake.positionsReady.waitFor(10s)) {
            return ::testing::AssertionFailure() << "frame " << f << " was not published";
        }
        handshake.positionsTaken.set();
    }
    if (!eventually([&] {
            std::lock_guard lock(queue.mutex);
            return !queue.tasks.empty();
        })) {
        return ::testing::AssertionFailure() << "the owner was not told";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(SimulationThreadTest, RunThatStopsByItselfIsShownStoppedOnItsOwnersThreadAndRefusesRun) {
    OwnerQueue queue;
    orbyx::Run stopping(bodyList, settings, queue.owner());
    ASSERT_TRUE(runUntilItStopsByItself(stopping, queue));
    // Nothing reaches the owner but through its own queue.
    EXPECT_EQ(queue.states, std::vector<RunState>{RunState::Running});
    EXPECT_TRUE(queue.failures.empty());

    for (const auto& task : queue.takeTasks()) {
        task();
    }
    EXPECT_EQ(queue.states, (std::vector<RunState>{RunState::Running, RunState::Stopped}));
    EXPECT_EQ(queue.failures,
              std::vector<std::string>{"The time step of body 2 of 2 fell below the precision of "
                                       "the time 0.001; the run was stopped."});
    EXPECT_EQ(stopping.state(), RunState::Stopped);
    EXPECT_FALSE(stopping.start());
    EXPECT_EQ(stopping.state(), RunState::Stopped);
    EXPECT_EQ(bodyList.bodyCount, 2);

    stopping.end();
    EXPECT_EQ(bodyList.bodyCount, 0);
    stopping.removeObserver(queue);
}

TEST_F(SimulationThreadTest, NoticeThatArrivesAfterTheRunIsGoneDoesNothing) {
    OwnerQueue queue;
    auto stopping = std::make_unique<orbyx::Run>(bodyList, settings, queue.owner());
    ASSERT_TRUE(runUntilItStopsByItself(*stopping, queue));
    stopping->removeObserver(queue);
    stopping.reset();
    for (const auto& task : queue.takeTasks()) {
        task();
    }
    EXPECT_EQ(queue.states, std::vector<RunState>{RunState::Running});
    EXPECT_TRUE(queue.failures.empty());
    EXPECT_EQ(bodyList.bodyCount, 0);
}

TEST_F(SimulationThreadTest, RunTheSystemGaveNoThreadRefusesRunAndEmptiesTheListAtItsEnd) {
    addBinaryWithCompanion();
    const testing::RefusedThreads refused("simulation");
    orbyx::Run refusedRun(bodyList, settings);
    EXPECT_FALSE(refusedRun.simulationThread().created());
    EXPECT_FALSE(refusedRun.start());
    EXPECT_EQ(refusedRun.channel().runStarted, 0);
    refusedRun.stop();
    refusedRun.end();
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(bodyList.totalMass, 0.0);
}

TEST_F(SimulationThreadTest, StopWhilePausedEndsTheRun) {
    addBinaryWithCompanion();
    run->thread.resume();
    ASSERT_TRUE(run->takeFrame());
    ASSERT_TRUE(run->pauseAndHold());
    const std::size_t before = run->frames().size();
    run->close();
    EXPECT_TRUE(run->thread.hasFinished());
    EXPECT_EQ(run->frames().size(), before);
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_FALSE(run->channel.simulationRunning());
}

}  // namespace
}  // namespace orbyx
