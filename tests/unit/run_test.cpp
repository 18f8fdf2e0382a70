#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "sim/run.h"
#include "support/model_fixture.h"

namespace orbyx {
namespace {

// Records what the run tells it; at the end it notes whether the SimulationThread had
// already ended, which it must not have: the consumers end first.
struct RecordingObserver final : RunObserver {
    RecordingObserver(std::string observerName, std::vector<std::string>& sharedLog,
                      const orbyx::Run*& watchedRun)
        : name(std::move(observerName)), log(sharedLog), run(watchedRun) {}

    void runStateChanged(RunState state) override {
        log.push_back(name + (state == RunState::Running ? " running" : " stopped"));
    }
    void runEnding() override {
        log.push_back(name + " ending");
        simulationEndedFirst = run->simulationThread().hasFinished();
    }

    std::string name;
    std::vector<std::string>& log;
    const orbyx::Run*& run;
    bool simulationEndedFirst = false;
};

// A SimulationThread that ends at once, as one without bodies would, and counts its starts.
std::atomic<int> simulationStarts{0};
void countingSimulation(WorkerThread&, RunChannel&) {
    ++simulationStarts;
}

class RunTest : public testing::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        simulationStarts = 0;
        watched = &run;
        run.addObserver(render);
        run.addObserver(topDown);
    }
    // The run ends while its observers still exist, as RunViews ends it before its views.
    void TearDown() override {
        run.end();
        ModelTest::TearDown();
    }

    std::vector<std::string> log;
    const orbyx::Run* watched = nullptr;
    RecordingObserver render{"render", log, watched};
    RecordingObserver topDown{"top-down", log, watched};
    // Declared last, so that it ends (telling the observers) before they go.
    orbyx::Run run{bodyList, countingSimulation};
};

TEST_F(RunTest, RunWithoutBodiesIsRefusedAndTellsNobody) {
    EXPECT_FALSE(run.start());
    EXPECT_EQ(run.state(), RunState::Stopped);
    EXPECT_EQ(run.channel().runStarted, 0);
    EXPECT_FALSE(run.simulationThread().hasStarted());
    EXPECT_TRUE(log.empty());
}

TEST_F(RunTest, RunAndStopTellEveryObserverInOrderEachTime) {
    addBody(0.0, 0.0, 1.0);
    EXPECT_TRUE(run.start());
    EXPECT_EQ(run.channel().runStarted, 1);
    EXPECT_TRUE(run.simulationThread().hasStarted());
    run.stop();
    run.stop();
    EXPECT_TRUE(run.start());
    EXPECT_EQ(log,
              (std::vector<std::string>{"render running", "top-down running", "render stopped",
                                        "top-down stopped", "render stopped", "top-down stopped",
                                        "render running", "top-down running"}));
    EXPECT_EQ(run.state(), RunState::Running);
}

TEST_F(RunTest, EndLetsTheObserversEndTheirReadersBeforeTheSimulationThreadAndRunsOnce) {
    addBody(0.0, 0.0, 1.0);
    run.end();
    EXPECT_EQ(log, (std::vector<std::string>{"render ending", "top-down ending"}));
    EXPECT_FALSE(render.simulationEndedFirst);
    EXPECT_FALSE(topDown.simulationEndedFirst);
    EXPECT_EQ(run.channel().stopRequested, 1);
    // A run that never started still runs its SimulationThread once, to its end sequence.
    EXPECT_EQ(simulationStarts, 1);
    EXPECT_TRUE(run.simulationThread().hasFinished());

    run.end();
    EXPECT_FALSE(run.start()) << "an ended run never starts again";
    run.stop();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(simulationStarts, 1);
}

TEST_F(RunTest, AnObserverRemovedIsToldNothingMore) {
    addBody(0.0, 0.0, 1.0);
    run.removeObserver(render);
    run.start();
    run.end();
    EXPECT_EQ(log, (std::vector<std::string>{"top-down running", "top-down ending"}));
}

}  // namespace
}  // namespace orbyx
