#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "sim/run.h"
#include "sim/run_statistics.h"
#include "sim/simulation_thread.h"
#include "support/model_fixture.h"
#include "support/particles.h"
#include "support/polling.h"

namespace orbyx {
namespace {

using namespace std::chrono_literals;
using testing::addParticle;

// Derives the time and the energy error from the frame number, so a reader that knows the frame
// can work out the other fields and notice a sample mixed from two appends.
DiagnosticSample sampleOfFrame(std::int64_t frame) {
    return {frame, static_cast<double>(frame), 1e-9 * static_cast<double>(frame), 3.0};
}

TEST(DiagnosticHistoryTest, KeepsTheLatestSamplesOldestFirst) {
    DiagnosticHistory history;
    // Starts with a stale sample, so the empty result shows that copyTo replaces the contents of
    // the vector instead of adding to them.
    std::vector<DiagnosticSample> samples{sampleOfFrame(99)};
    history.copyTo(samples);
    EXPECT_TRUE(samples.empty());
    EXPECT_FALSE(history.latest());

    // Ten more than fit: frames 0 to 9 drop out, and index i then holds frame 10 + i.
    const auto appended = static_cast<std::int64_t>(DiagnosticHistory::capacity) + 10;
    for (std::int64_t frame = 0; frame < appended; ++frame) {
        history.append(sampleOfFrame(frame));
    }
    history.copyTo(samples);
    ASSERT_EQ(samples.size(), DiagnosticHistory::capacity);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ASSERT_EQ(samples[i].frame, 10 + static_cast<std::int64_t>(i));
    }
    ASSERT_TRUE(history.latest());
    EXPECT_EQ(history.latest()->frame, appended - 1);
}

// Run under ThreadSanitizer too: a copy taken while the SimulationThread appends is whole.
TEST(DiagnosticHistoryTest, ACopyTakenWhileSamplesArriveHoldsConsecutiveWholeSamples) {
    DiagnosticHistory history;
    constexpr std::int64_t appended = 20000;
    std::thread writer([&] {
        for (std::int64_t frame = 0; frame < appended; ++frame) {
            history.append(sampleOfFrame(frame));
        }
    });
    std::vector<DiagnosticSample> samples;
    for (int copy = 0; copy < 200; ++copy) {
        history.copyTo(samples);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The oldest frame in a copy is unknown while the writer runs, so expectations count
            // up from the first sample. An empty copy skips the loop and never reaches front().
            const DiagnosticSample expected =
                sampleOfFrame(samples.front().frame + static_cast<std::int64_t>(i));
            ASSERT_EQ(samples[i].frame, expected.frame);
            ASSERT_EQ(samples[i].time, expected.time);
            ASSERT_EQ(samples[i].energyError, expected.energyError);
        }
    }
    writer.join();
    history.copyTo(samples);
    EXPECT_EQ(samples.back().frame, appended - 1);
}

// What the observer saw of one published frame.
struct SeenFrame {
    double time;
    std::int64_t steps;
};

// A run of the real SimulationThread whose frames the test takes, as the RenderThread would;
// the observer notes every frame's time and step count.
class RunStatisticsTest : public testing::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // A tight binary and a distant third body: several steps per frame.
        addParticle(0.1, 0.0, 0.0, 0.86, 1.0);
        addParticle(-0.1, 0.0, 0.0, -0.86, 1.0);
        addParticle(3.0, 0.0, 0.0, 0.8, 0.5);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, which would take seen and mutex away before run.
        // Resetting here ends the run while its callback can still use them and the model is still
        // set up.
        run.reset();
        ModelTest::TearDown();
    }

    orbyx::Run& start() {
        run =
            std::make_unique<orbyx::Run>(bodyList, [this](WorkerThread& self, RunChannel& channel) {
                runSimulation(self, channel, bodyList, settings,
                              [this](const SchemeRun& scheme, const BodyArrays&, double t) {
                                  std::lock_guard lock(mutex);
                                  seen.push_back({t, scheme.stepCount()});
                              });
            });
        EXPECT_TRUE(run->start());
        return *run;
    }

    ::testing::AssertionResult takeFrame() {
        // The limit of 10 s turns a stalled simulation into a failed assertion instead of a test
        // that hangs. Setting positionsTaken afterwards lets the simulation publish again.
        if (!run->channel().handshake.positionsReady.waitFor(10s)) {
            return ::testing::AssertionFailure() << "no frame was published";
        }
        run->channel().handshake.positionsTaken.set();
        return ::testing::AssertionSuccess();
    }

    std::vector<SeenFrame> seenFrames() {
        std::lock_guard lock(mutex);
        return seen;
    }

    std::unique_ptr<orbyx::Run> run;
    std::mutex mutex;
    std::vector<SeenFrame> seen;
};

TEST_F(RunStatisticsTest, SamplesStartAtFrameZeroAndCountTheStepsBetweenThem) {
    const auto started = std::chrono::steady_clock::now();
    start();
    // Frames are taken at most every 2 ms, as a view would draw them, so that the run covers a
    // similar stretch of simulated time on a fast machine and a slow one.
    while (std::chrono::steady_clock::now() - started < 1200ms) {
        ASSERT_TRUE(takeFrame());
        std::this_thread::sleep_for(2ms);
    }
    // The run ends before anything is compared, so the history, the counters and the observer's
    // notes no longer change between reads.
    run->end();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::vector<DiagnosticSample> samples;
    run->channel().statistics.history.copyTo(samples);
    const std::vector<SeenFrame> frames = seenFrames();
    ASSERT_GE(samples.size(), 2u);
    EXPECT_EQ(samples[0].frame, 0);
    EXPECT_EQ(samples[0].time, 0.0);
    EXPECT_EQ(samples[0].energyError, 0.0);
    EXPECT_EQ(samples[0].stepsPerFrame, 0.0);
    // At frame 0 and then at most once per sample period, however many frames there were.
    EXPECT_LE(
        static_cast<double>(samples.size()),
        2.0 + seconds / std::chrono::duration<double>(RunStatisticsWriter::samplePeriod).count());
    // Shows that there were frames without a sample; otherwise the limit on samples would prove
    // nothing.
    EXPECT_GT(frames.size(), samples.size());

    double steps = 0.0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const DiagnosticSample& sample = samples[i];
        ASSERT_GT(sample.frame, samples[i - 1].frame);
        ASSERT_LT(sample.frame, static_cast<std::int64_t>(frames.size()));
        // The observer adds one entry per frame starting at frame 0, so the frame number is also
        // the index.
        const SeenFrame& frame = frames[static_cast<std::size_t>(sample.frame)];
        EXPECT_EQ(sample.time, frame.time);
        // stepsPerFrame is an average since the previous sample, so multiplying by the frames
        // between gives back the steps: 2.5 over 12 frames is 30. The running sum must match the
        // integrator's own count, apart from rounding.
        steps += sample.stepsPerFrame * static_cast<double>(sample.frame - samples[i - 1].frame);
        EXPECT_NEAR(steps, static_cast<double>(frame.steps), 1e-6 * steps);
        EXPECT_LT(std::abs(sample.energyError), 1e-3);
    }
    // The counters also advance inside a frame, so they may be ahead of the last published one.
    EXPECT_GE(run->channel().statistics.stepCount, frames.back().steps);
    EXPECT_GE(run->channel().statistics.simTime, frames.back().time);
}

TEST_F(RunStatisticsTest, StepsAndTimeMoveWithinAFrameThatTakesLong) {
    // The next frame is so far ahead that it is not reached while the test looks (yet within
    // the steps a frame may take).
    settings.timeStep = 1e5;
    RunStatistics& statistics = start().channel().statistics;
    ASSERT_TRUE(takeFrame());
    std::int64_t steps = statistics.stepCount;
    double time = statistics.simTime;
    for (int look = 0; look < 3; ++look) {
        ASSERT_TRUE(testing::eventually([&] { return statistics.stepCount > steps; }));
        ASSERT_TRUE(testing::eventually([&] { return statistics.simTime > time; }));
        steps = statistics.stepCount;
        time = statistics.simTime;
    }
    EXPECT_FALSE(run->channel().handshake.positionsReady.waitFor(0ms));
    EXPECT_LT(time, settings.timeStep);
    EXPECT_EQ(seenFrames().size(), 1u);
}

}  // namespace
}  // namespace orbyx
