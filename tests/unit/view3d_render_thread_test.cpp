/*
 * Runs a real render thread with the test as its producer of positions. For each frame the test
 * waits for positionsTaken, writes into the arrays and sets positionsReady; the thread then
 * converts them, hands the arrays back and draws. These two events keep the sides from touching
 * the arrays at the same time, so no position may be written without the wait. Drawing comes after
 * the hand-back, so a test waits for the draw count before it looks at a frame's result.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "frames/reference_frames.h"
#include "frames/render_thread.h"
#include "model/colour_table.h"
#include "support/model_fixture.h"

namespace orbyx {
namespace {

using namespace std::chrono_literals;

bool eventually(const std::function<bool()>& condition) {
    // Tries about once a millisecond for at least four seconds, so a stuck thread gives a failed
    // check instead of a hung test. The condition is tried once more after the last sleep.
    for (int i = 0; i < 4000; ++i) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return condition();
}

// A RenderThread on a published run of two bodies, with this test as the producer.
class RenderThreadTest : public testing::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        addBody(2.0e6, 0.0, 1.0);
        addBody(1.0e6, 0.0, 1.0);
        auto arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
        // The test keeps only a weak pointer, because a strong one would keep the arrays alive and
        // hide whether the thread has let go of them.
        watched = arrays;
        channel.arrays.put(arrays);
        channel.setSimulationRunning(true);
    }
    void TearDown() override {
        if (thread) {
            // The flag is set before the thread is woken. The thread may be held at its pause
            // point or waiting for positions, so both are released, or join would not return. The
            // model is taken down only after the join, as the thread still reads it until then.
            channel.stopRequested = 1;
            thread->resume();
            handshake.positionsReady.set();
            thread->join();
        }
        ModelTest::TearDown();
    }

    void start() {
        thread = std::make_unique<WorkerThread>("render", [this](WorkerThread& self) {
            runRenderThread(self, channel, RenderVariant::Plain, frame, [this] {
                // The draw sees the converted frame, after the positions were handed back.
                drawnX = frame.take()->displayX[0];
                // drawnX is stored before the count rises, so whoever sees the new count also
                // reads this frame's value. The pause asked for here takes effect later, at the
                // thread's pause point.
                if (++draws == 1 && pauseAfterFirstDraw) {
                    thread->pause();
                }
            });
        });
        // The thread is let go only once the member has been assigned, because the draw callback
        // reaches it through that pointer.
        thread->resume();
    }
    // Publishes a frame with body 0 at x, as the SimulationThread does.
    void publish(double x) {
        handshake.positionsTaken.wait();
        // The lock succeeds as long as the channel or the render thread holds the arrays; no test
        // publishes after both have given them up.
        watched.lock()->bodyX[0] = x;
        handshake.positionsReady.set();
    }

    // Publishes a frame and waits until it has been drawn.
    void publishAndDraw(double x) {
        // Every earlier frame must have been drawn by now, or its late draw would be taken for
        // this one's.
        const int before = draws;
        publish(x);
        ASSERT_TRUE(eventually([&] { return draws == before + 1; }));
    }
    // Body 0's x coordinates in the record's trail, oldest first.
    std::vector<float> trailOfBody0() const {
        // The local shared pointer keeps the history alive while it is read. With a trail length
        // of 0 there is none, and the list stays empty.
        const auto trail = frame.take()->trail.take();
        std::vector<float> xs;
        if (trail) {
            const TrailExtent extent = trailExtent(*trail, trail->capacity);
            for (int k = 0; k < extent.count; ++k) {
                xs.push_back(trailPoint(*trail, extent, 0, k).x);
            }
        }
        return xs;
    }

    RunChannel channel;
    FrameHandshake& handshake = channel.handshake;
    SharedSlot<DisplayFrame> frame;
    std::weak_ptr<BodyArrays> watched;
    std::unique_ptr<WorkerThread> thread;
    // Written by the render thread and read by the test, hence atomic.
    std::atomic<int> draws{0};
    std::atomic<float> drawnX{0.0f};
    // Not atomic, so it has to be set before start.
    bool pauseAfterFirstDraw = false;
};

TEST_F(RenderThreadTest, ConvertsEachFrameHandsItBackAndDrawsIt) {
    start();
    publish(1.0e6);
    ASSERT_TRUE(eventually([&] { return draws == 1; }));
    EXPECT_EQ(drawnX, static_cast<float>(1.0e6 * displayScale));
    publish(3.0e6);
    ASSERT_TRUE(eventually([&] { return draws == 2; }));
    EXPECT_EQ(drawnX, static_cast<float>(3.0e6 * displayScale));
}

TEST_F(RenderThreadTest, StopRequestedAtStartEndsAtOnce) {
    channel.stopRequested = 1;
    // No frame is published, so the thread can finish only by looking at the stop flag before its
    // first wait.
    start();
    ASSERT_TRUE(eventually([&] { return thread->hasFinished(); }));
    EXPECT_EQ(draws, 0);
}

TEST_F(RenderThreadTest, StopSeenAfterWakeUpConvertsNothingAndGivesUpTheArrays) {
    start();
    publish(1.0e6);
    ASSERT_TRUE(eventually([&] { return draws == 1; }));
    const float before = frame.take()->displayX[0];

    handshake.positionsTaken.wait();
    watched.lock()->bodyX[0] = 5.0e6;
    // The stop is set before the wake-up, so the thread is sure to see it when the event arrives.
    // If it converted anyway, 5e6 would replace the earlier display value.
    channel.stopRequested = 1;
    handshake.positionsReady.set();
    ASSERT_TRUE(eventually([&] { return thread->hasFinished(); }));

    EXPECT_EQ(draws, 1);
    EXPECT_EQ(frame.take()->displayX[0], before);
    // This drops the channel's reference. The arrays expire only if the finished thread has
    // dropped its own as well.
    channel.arrays.put(nullptr);
    EXPECT_TRUE(watched.expired());
}

TEST_F(RenderThreadTest, PausesBeforeItsWaitForTheNextFrame) {
    pauseAfterFirstDraw = true;
    start();
    publish(1.0e6);
    ASSERT_TRUE(eventually([&] { return draws == 1; }));
    // This does not block, since the arrays were handed back before the first draw. The thread is
    // then held with a frame ready for it.
    publish(2.0e6);
    ASSERT_TRUE(eventually([&] { return thread->heldAtPausePoint(); }));
    // Held before its wait: the published frame is neither taken nor drawn.
    EXPECT_FALSE(handshake.positionsTaken.waitFor(50ms));
    EXPECT_EQ(draws, 1);

    thread->resume();
    ASSERT_TRUE(eventually([&] { return draws == 2; }));
    EXPECT_EQ(drawnX, static_cast<float>(2.0e6 * displayScale));
}

// Every converted frame joins the trail; a change of the frame, of its origin or of the
// followed body starts it afresh, and a new Trail length makes a new history.
TEST_F(RenderThreadTest, EachFrameJoinsTheTrailWhichStartsAfreshWhenTheFrameChanges) {
    const auto display = [](double x) { return static_cast<float>(x * displayScale); };
    settings.trailLength = 3;
    start();
    for (const double x : {1.0e6, 2.0e6, 3.0e6, 4.0e6}) {
        publishAndDraw(x);
    }
    EXPECT_EQ(trailOfBody0(), (std::vector<float>{display(2.0e6), display(3.0e6), display(4.0e6)}));
    const auto history = frame.take()->trail.take();

    // Changed only after the last frame was drawn, so that no conversion is under way. The new
    // origin puts 5e6 at 4e6, while the older points were measured from the old origin and would
    // not join up with it.
    settings.fixedOriginX = 1.0e6;
    publishAndDraw(5.0e6);
    EXPECT_EQ(trailOfBody0(), std::vector<float>{display(4.0e6)});
    publishAndDraw(6.0e6);
    EXPECT_EQ(trailOfBody0().size(), 2u);

    // The plus turns each lambda into a plain function pointer; without it the three would have
    // different types and could not share one list.
    for (const auto change :
         {+[] { settings.frameCommand = cmdFrameMoving; }, +[] { settings.frameBody = 1; },
          +[] { settings.frameCommand = cmdFrameCm; }}) {
        change();
        publishAndDraw(7.0e6);
        EXPECT_EQ(trailOfBody0().size(), 1u);
        // One point shows that the change started the trail afresh, and a second shows that it
        // does not start again with every frame.
        publishAndDraw(8.0e6);
        EXPECT_EQ(trailOfBody0().size(), 2u);
    }
    EXPECT_EQ(frame.take()->trail.take(), history) << "the same history throughout";

    // A changed frame empties the history in place, but a changed length needs a ring of another
    // size and so a new object, which holds only the frame just drawn.
    settings.trailLength = 5;
    publishAndDraw(9.0e6);
    EXPECT_NE(frame.take()->trail.take(), history);
    EXPECT_EQ(frame.take()->trail.take()->capacity, 5);
    EXPECT_EQ(trailOfBody0().size(), 1u);

    settings.trailLength = 0;
    publishAndDraw(10.0e6);
    EXPECT_EQ(frame.take()->trail.take(), nullptr);
}

}  // namespace
}  // namespace orbyx
