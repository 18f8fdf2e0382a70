#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "frames/coordinate_thread.h"
#include "frames/reference_frames.h"
#include "model/body_arrays.h"
#include "support/model_fixture.h"
#include "support/polling.h"

namespace orbyx {
namespace {

using testing::eventually;

// Stands in for the window's event queue: draw requests wait here until the test runs them.
class DrawQueue {
public:
    SyncCallGate::Poster poster() {
        return [this](SyncCallGate::Task task) {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        };
    }
    std::size_t size() {
        std::lock_guard lock(mutex_);
        return tasks_.size();
    }
    bool waitForRequest() {
        return eventually([this] { return size() > 0; });
    }
    void runOne() {
        SyncCallGate::Task task;
        {
            std::lock_guard lock(mutex_);
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }

private:
    std::mutex mutex_;
    std::deque<SyncCallGate::Task> tasks_;
};

class CoordinateThreadTest : public testing::ModelTest {
protected:
    RunChannel channel;
    DrawQueue window;
    std::atomic<int> draws{0};

    std::unique_ptr<CoordinateThread> makeThread() {
        return std::make_unique<CoordinateThread>(channel, window.poster(), [this] { ++draws; });
    }

    // The x coordinate of body i in the thread's record.
    static float interactX(const CoordinateThread& thread, int i) {
        return loadRelaxed(thread.frame()->interactX[i]);
    }

    // A built run of three bodies at the given current positions.
    std::shared_ptr<BodyArrays> publishRun(const double (&x)[3], const double (&y)[3],
                                           const double (&mass)[3]) {
        for (int i = 2; i >= 0; --i) {
            addBody(0.0, 0.0, mass[i]);  // index 0 is the newest
        }
        auto arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
        for (int i = 0; i < 3; ++i) {
            arrays->bodyX[i] = x[i];
            arrays->bodyY[i] = y[i];
        }
        channel.arrays.put(arrays);
        channel.setSimulationRunning(true);
        return arrays;
    }
};

TEST_F(CoordinateThreadTest, PassGivesPositionsRelativeToTheCentreOfMassInDisplayUnits) {
    const double x[] = {632390.0, -632390.0, 100.0};
    const double y[] = {0.0, 316195.0, -200.0};
    const double mass[] = {100.0, 300.0, 0.0};
    const auto arrays = publishRun(x, y, mass);
    const double cx = (100.0 * x[0] + 300.0 * x[1]) / 400.0;
    const double cy = (100.0 * y[0] + 300.0 * y[1]) / 400.0;

    TopDownFrame frame(*arrays);
    updateInteractCoordinates(*arrays, frame);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frame.interactX[i], static_cast<float>((x[i] - cx) * displayScale)) << i;
        EXPECT_EQ(frame.interactY[i], static_cast<float>((y[i] - cy) * displayScale)) << i;
    }
}

TEST_F(CoordinateThreadTest, CreatedSuspendedAtBelowNormalPriority) {
    const auto thread = makeThread();
    EXPECT_TRUE(thread->suspended());
    EXPECT_EQ(thread->priority(), ThreadPriority::BelowNormal);
    EXPECT_EQ(window.size(), 0u);
}

TEST_F(CoordinateThreadTest, EachPassIsFollowedByADrawThatReturnsBeforeTheNextPass) {
    const double x[] = {632390.0, 0.0, 0.0};
    const double y[] = {0.0, 0.0, 0.0};
    const double mass[] = {100.0, 100.0, 100.0};
    const auto arrays = publishRun(x, y, mass);
    const auto thread = makeThread();
    thread->resume();

    ASSERT_TRUE(window.waitForRequest());
    EXPECT_EQ(interactX(*thread, 0), static_cast<float>(632390.0 * 2 / 3 * displayScale));
    EXPECT_EQ(window.size(), 1u) << "the thread waits for its draw";
    window.runOne();
    EXPECT_EQ(draws, 1);

    // The next pass sees positions written meanwhile.
    storeRelaxed(arrays->bodyX[0], -632390.0);
    ASSERT_TRUE(window.waitForRequest());
    window.runOne();
    ASSERT_TRUE(window.waitForRequest());
    EXPECT_EQ(interactX(*thread, 0), static_cast<float>(-632390.0 * 2 / 3 * displayScale));
}

TEST_F(CoordinateThreadTest, PassesBeforeTheArraysAreCompleteOnlyAskForADraw) {
    const double x[] = {632390.0, 0.0, 0.0};
    const double y[] = {0.0, 0.0, 0.0};
    const double mass[] = {100.0, 100.0, 100.0};
    publishRun(x, y, mass);
    channel.setSimulationRunning(false);
    const auto thread = makeThread();
    thread->resume();
    ASSERT_TRUE(window.waitForRequest());
    EXPECT_EQ(thread->frame(), nullptr) << "no pass has converted anything";
}

TEST_F(CoordinateThreadTest, SuspendHoldsTheThreadAtItsPausePointAndResumeLetsItGoOn) {
    const auto thread = makeThread();
    thread->resume();
    ASSERT_TRUE(window.waitForRequest());
    thread->suspend();
    EXPECT_TRUE(thread->suspended());
    window.runOne();  // the draw it was waiting for; then it stops before the next pass
    ASSERT_TRUE(eventually([&] { return thread->heldAtPausePoint(); }));
    EXPECT_EQ(window.size(), 0u);

    thread->resume();
    EXPECT_FALSE(thread->suspended());
    ASSERT_TRUE(window.waitForRequest());
    window.runOne();
    EXPECT_EQ(draws, 2);
}

// With a limit of L frames a second the thread asks for no more than about L draws a second,
// however fast the window answers; with no limit (0) it asks again as soon as a draw returns.
TEST_F(CoordinateThreadTest, DrawRequestsKeepToTheFrameRateLimit) {
    settings.frameRateLimit = 20;
    const auto thread = makeThread();
    thread->resume();
    ASSERT_TRUE(window.waitForRequest());
    const int first = thread->drawRequestsMade();
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(1)) {
        if (window.size() > 0) {
            window.runOne();
        }
        std::this_thread::yield();
    }
    EXPECT_LE(thread->drawRequestsMade() - first, 20 + 5);

    // At one frame a second these would take minutes.
    settings.frameRateLimit = 0;
    const int unlimited = thread->drawRequestsMade();
    for (int draw = 0; draw < 300; ++draw) {
        ASSERT_TRUE(window.waitForRequest());
        window.runOne();
    }
    EXPECT_GE(thread->drawRequestsMade(), unlimited + 299);
    thread->end();
}

TEST_F(CoordinateThreadTest, EndsByItselfOnceStopIsRequested) {
    const auto thread = makeThread();
    thread->resume();
    ASSERT_TRUE(window.waitForRequest());
    channel.stopRequested = 1;
    window.runOne();
    ASSERT_TRUE(eventually([&] { return thread->hasEnded(); }));
    EXPECT_EQ(window.size(), 0u);
}

TEST_F(CoordinateThreadTest, EndWhileADrawIsPendingReturnsWithoutDrawing) {
    const auto thread = makeThread();
    thread->resume();
    ASSERT_TRUE(window.waitForRequest());
    thread->end();  // the owner never serves the pending request
    EXPECT_TRUE(thread->hasEnded());
    EXPECT_EQ(channel.stopRequested, 1);
    window.runOne();  // delivered late, after the end
    EXPECT_EQ(draws, 0);
}

TEST_F(CoordinateThreadTest, EndOfASuspendedOrNeverStartedThreadReturns) {
    const auto never = makeThread();
    never->end();
    EXPECT_TRUE(never->hasEnded());
    EXPECT_TRUE(never->suspended()) << "end does not start a thread that never ran";

    channel.stopRequested = 0;
    const auto held = makeThread();
    held->resume();
    ASSERT_TRUE(window.waitForRequest());
    held->suspend();
    window.runOne();
    ASSERT_TRUE(eventually([&] { return held->heldAtPausePoint(); }));
    held->end();
    EXPECT_TRUE(held->hasEnded());
    EXPECT_EQ(held->priority(), ThreadPriority::Normal);
}

TEST_F(CoordinateThreadTest, KeepsTheRunArraysAliveUntilItEnds) {
    const double x[] = {1.0, 2.0, 3.0};
    const double y[] = {0.0, 0.0, 0.0};
    const double mass[] = {1.0, 1.0, 1.0};
    std::weak_ptr<BodyArrays> watched = publishRun(x, y, mass);
    const auto thread = makeThread();
    thread->resume();
    ASSERT_TRUE(window.waitForRequest());  // after its first pass over the arrays

    channel.arrays.put(nullptr);  // the run withdraws them
    window.runOne();
    ASSERT_TRUE(window.waitForRequest());
    EXPECT_FALSE(watched.expired());

    thread->end();
    EXPECT_TRUE(watched.expired());
}

// The thread passes as often as the view draws; a pass that finds the positions of the
// pass before adds no point, so the trail holds one point per frame seen.
TEST_F(CoordinateThreadTest, OnlyPassesThatFindTheBodiesMovedJoinTheTrail) {
    settings.trailLength = 4;
    const double x[] = {632390.0, 0.0, 0.0};
    const double y[] = {0.0, 0.0, 0.0};
    const double mass[] = {100.0, 100.0, 100.0};
    const auto arrays = publishRun(x, y, mass);
    const auto thread = makeThread();
    const auto pointsHeld = [&] {
        const auto trail = thread->frame()->trail.take();
        return trail ? trailExtent(*trail, trail->capacity).count : -1;
    };
    thread->resume();
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(window.waitForRequest());
        EXPECT_EQ(pointsHeld(), 1) << pass;
        if (pass == 2) {
            thread->suspend();  // held before its next pass while the body moves
        }
        window.runOne();
    }
    ASSERT_TRUE(eventually([&] { return thread->heldAtPausePoint(); }));
    storeRelaxed(arrays->bodyX[0], -632390.0);
    thread->resume();
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(window.waitForRequest());
        EXPECT_EQ(pointsHeld(), 2) << pass;
        window.runOne();
    }
}

}  // namespace
}  // namespace orbyx
