#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "scenario/scenario_file.h"
#include "sim/headless_options.h"
#include "sim/headless_runner.h"
#include "sim/integrator.h"
#include "sim/system_energy.h"
#include "support/model_fixture.h"
#include "support/temp_folder.h"

namespace orbyx {
namespace {

const std::string circularPair = ORBYX_FIXTURES_DIR "/headless/circular_pair.orx";

// argv for a command line given as words, with the program name in front.
class CommandLine {
public:
    CommandLine(std::initializer_list<std::string> words) : words_{"orbyx"} {
        words_.insert(words_.end(), words);
    }
    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() {
        pointers_.clear();
        for (std::string& word : words_) {
            pointers_.push_back(word.data());
        }
        pointers_.push_back(nullptr);
        return pointers_.data();
    }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

struct Outcome {
    int status;
    std::string standardError;
};

Outcome runCapturingStandardError(CommandLine commandLine) {
    // The summary and the messages go to standard error.
    ::testing::internal::CaptureStderr();
    const int status = runHeadless(commandLine.argc(), commandLine.argv());
    return {status, ::testing::internal::GetCapturedStderr()};
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        result.push_back(line);
    }
    return result;
}

struct CsvRow {
    int frame;
    double time;
    int index;
    double x, y;
};

CsvRow parseRow(const std::string& line) {
    CsvRow row{};
    char* cursor = nullptr;
    row.frame = static_cast<int>(std::strtol(line.c_str(), &cursor, 10));
    row.time = std::strtod(cursor + 1, &cursor);
    row.index = static_cast<int>(std::strtol(cursor + 1, &cursor, 10));
    row.x = std::strtod(cursor + 1, &cursor);
    row.y = std::strtod(cursor + 1, &cursor);
    return row;
}

// The number after " key=" in the summary line.
double summaryValue(const std::string& summary, const std::string& key) {
    const std::size_t at = summary.find(" " + key + "=");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << key << " in " << summary;
        return std::nan("");
    }
    return std::strtod(summary.c_str() + at + key.size() + 2, nullptr);
}

class HeadlessTest : public testing::ModelTest {
protected:
    std::string csvPath() const {
        return ::testing::TempDir() + "orbyx_headless_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
    }

    // A scenario large enough for the integrator to share its work among threads: light
    // planets on circular orbits at seeded random radii and angles around a heavy star, with
    // frames long enough for several steps of every planet.
    static void writeLargeScenario(const std::string& path) {
        constexpr double starMu = 1e12;
        std::mt19937_64 random(5);
        std::uniform_real_distribution<double> radius(1e4, 5e4);
        std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
        for (int i = 1; i < largeScenarioBodies; ++i) {
            const double r = radius(random), a = angle(random);
            const double speed = std::sqrt(starMu / r);
            Body* planet = addBody(r * std::cos(a), r * std::sin(a), 1.0);
            planet->mass = 1e3;
            planet->vx = -speed * std::sin(a);
            planet->vy = speed * std::cos(a);
        }
        addBody(0.0, 0.0, 1.0, colourWhite, true)->mass = starMu;
        settings.timeStep = 0.5;
        ASSERT_EQ(setScenarioPath(path), 1);
        ASSERT_EQ(writeScenario(), 1);
        clearBodies();
    }
    static constexpr int largeScenarioBodies = parallelStepThreshold + 100;
};

TEST(HeadlessOptionsTest, HeadlessIsRequestedByItsFlagAnywhereOnTheLine) {
    CommandLine early{"--headless", "a.orx"};
    EXPECT_TRUE(isHeadlessRequest(early.argc(), early.argv()));
    CommandLine late{"a.orx", "--frames", "3", "--headless"};
    EXPECT_TRUE(isHeadlessRequest(late.argc(), late.argv()));
    CommandLine gui{"a.orx"};
    EXPECT_FALSE(isHeadlessRequest(gui.argc(), gui.argv()));
}

TEST(HeadlessOptionsTest, ValuesAreTakenInAnyOrderAndDefaultsFillTheRest) {
    HeadlessOptions options;
    std::string problem;
    CommandLine full{"--csv",      "out.csv", "--headless", "s.orx", "--softening", "0",
                     "--accuracy", "0.002",   "--threads",  "3",     "--frames",    "7"};
    ASSERT_TRUE(parseHeadlessOptions(full.argc(), full.argv(), options, problem)) << problem;
    EXPECT_EQ(options.scenario, "s.orx");
    EXPECT_EQ(options.frames, 7);
    EXPECT_EQ(options.accuracy, 0.002);
    EXPECT_EQ(options.softening, 0.0);
    EXPECT_EQ(options.csvPath, "out.csv");
    EXPECT_EQ(options.threads, 3);

    HeadlessOptions defaults;
    CommandLine bare{"--headless", "s.orx"};
    ASSERT_TRUE(parseHeadlessOptions(bare.argc(), bare.argv(), defaults, problem));
    EXPECT_EQ(defaults.frames, 100);
    EXPECT_EQ(defaults.accuracy, defaultAccuracy);
    EXPECT_EQ(defaults.softening, defaultSoftening);
    EXPECT_EQ(defaults.csvPath, "");
    EXPECT_EQ(defaults.threads, defaultThreads);
}

TEST_F(HeadlessTest, BadCommandLinesExitWith64AndAUsageLine) {
    std::vector<CommandLine> cases = {
        {"--headless"},
        {"--headless", "a.orx", "b.orx"},
        {"--headless", "a.orx", "--speed", "2"},
        {"--headless", "a.orx", "--frames"},
        {"--headless", "a.orx", "--frames", "0"},
        {"--headless", "a.orx", "--frames", "-5"},
        {"--headless", "a.orx", "--frames", "ten"},
        {"--headless", "a.orx", "--frames", "99999999999"},
        {"--headless", "a.orx", "--accuracy", "0"},
        {"--headless", "a.orx", "--accuracy", "nan"},
        {"--headless", "a.orx", "--softening", "-0.1"},
        {"--headless", "a.orx", "--softening", "inf"},
        {"--headless", "a.orx", "--csv", ""},
        {"--headless", "a.orx", "--threads"},
        {"--headless", "a.orx", "--threads", "-1"},
        {"--headless", "a.orx", "--threads", "two"},
        {"--headless", "a.orx", "--threads", "1.5"},
    };
    for (CommandLine& commandLine : cases) {
        const Outcome outcome = runCapturingStandardError(commandLine);
        EXPECT_EQ(outcome.status, headlessBadOptions) << outcome.standardError;
        EXPECT_NE(outcome.standardError.find(std::string("usage: ") + headlessSynopsis),
                  std::string::npos)
            << outcome.standardError;
    }
}

TEST_F(HeadlessTest, RefusedScenarioExitsWith2WithTheReadersMessage) {
    const std::string tooLong(300, 'a');
    const std::string cases[] = {"/no/such/scenario.orx",
                                 ORBYX_FIXTURES_DIR "/scenario/other_version.orx", tooLong};
    for (const std::string& path : cases) {
        const Outcome outcome = runCapturingStandardError({"--headless", path});
        EXPECT_EQ(outcome.status, headlessScenarioRefused) << path;
        EXPECT_NE(outcome.standardError.find("orbyx: "), std::string::npos) << path;
        EXPECT_EQ(outcome.standardError.find("headless: bodies"), std::string::npos) << path;
    }
}

TEST_F(HeadlessTest, CsvHoldsEveryPublishedFrameAtFullPrecision) {
    const std::string path = csvPath();
    const Outcome outcome =
        runCapturingStandardError({"--headless", circularPair, "--frames", "30", "--csv", path});
    ASSERT_EQ(outcome.status, headlessDone) << outcome.standardError;
    const std::vector<std::string> csv = lines(testing::readText(path));
    ASSERT_EQ(csv.size(), 1u + 30u * 2u);
    EXPECT_EQ(csv[0], "frame,time,index,x,y");

    // The same run, stepped here as the SimulationThread steps it.
    ASSERT_EQ(setScenarioPath(circularPair), 1);
    ASSERT_EQ(readScenario(), 1);
    const std::shared_ptr<BodyArrays> arrays = buildBodyArrays();
    IntegratorState integrator;
    prepareIntegrator(integrator, *arrays);
    startIntegrator(integrator, settings.threads);
    double frameTime = 0.0;
    for (int f = 0; f < 30; ++f) {
        publishPositions(integrator, frameTime, arrays->bodyX, arrays->bodyY);
        for (int i = 0; i < 2; ++i) {
            const CsvRow row = parseRow(csv[1 + 2 * f + i]);
            ASSERT_EQ(row.frame, f);
            ASSERT_EQ(row.index, i);
            ASSERT_EQ(row.time, frameTime);
            ASSERT_EQ(row.x, arrays->bodyX[i]) << csv[1 + 2 * f + i];
            ASSERT_EQ(row.y, arrays->bodyY[i]) << csv[1 + 2 * f + i];
        }
        frameTime = frameTime + settings.timeStep;
        while (frameTime > integrator.simTime) {
            stepOneBody(integrator);
        }
    }
    releaseIntegrator(integrator);

    // Frame 0 is the file's start; the last line of the file is index 0.
    EXPECT_EQ(csv[1], "0,0,0,-0.5,0");
    EXPECT_EQ(csv[2], "0,0,1,0.5,0");
    std::remove(path.c_str());
}

TEST_F(HeadlessTest, SummaryLineReportsTheRunAndItsEnergyError) {
    const std::string path = csvPath();
    // About one orbit of the pair.
    const Outcome outcome = runCapturingStandardError(
        {"--headless", circularPair, "--frames", "461", "--accuracy", "0.001", "--csv", path});
    ASSERT_EQ(outcome.status, headlessDone) << outcome.standardError;
    const std::vector<std::string> csv = lines(testing::readText(path));
    const CsvRow last = parseRow(csv.back());

    const std::string& summary = outcome.standardError;
    EXPECT_EQ(summary.rfind("orbyx: headless: ", 0), 0u) << summary;
    EXPECT_EQ(summaryValue(summary, "bodies"), 2.0);
    EXPECT_EQ(summaryValue(summary, "frames"), 461.0);
    EXPECT_GT(summaryValue(summary, "steps"), 100.0);
    EXPECT_EQ(summaryValue(summary, "simulated_time"), last.time);
    EXPECT_GE(summaryValue(summary, "wall_seconds"), 0.0);
    const double energyError = summaryValue(summary, "relative_energy_error");
    EXPECT_LT(std::abs(energyError), 1e-7);
    EXPECT_NE(energyError, 0.0);
    EXPECT_EQ(bodyList.bodyCount, 0);  // the run's end sequence emptied the list
    std::remove(path.c_str());
}

TEST_F(HeadlessTest, WithoutCsvFileTheFramesGoToStandardOutput) {
    ::testing::internal::CaptureStdout();
    const Outcome outcome =
        runCapturingStandardError({"--headless", circularPair, "--frames", "3"});
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(outcome.status, headlessDone);
    const std::vector<std::string> csv = lines(out);
    ASSERT_EQ(csv.size(), 7u);
    EXPECT_EQ(csv[0], "frame,time,index,x,y");
    EXPECT_EQ(parseRow(csv[6]).frame, 2);
    EXPECT_EQ(parseRow(csv[6]).time, 0.01 + 0.01);
}

TEST_F(HeadlessTest, CsvFileThatCannotBeCreatedExitsWith73) {
    const Outcome outcome =
        runCapturingStandardError({"--headless", circularPair, "--csv", "/no/such/dir/out.csv"});
    EXPECT_EQ(outcome.status, headlessCannotCreateCsv);
    EXPECT_NE(outcome.standardError.find("/no/such/dir/out.csv"), std::string::npos);
}

TEST_F(HeadlessTest, ScenarioWithoutBodiesWritesOnlyTheHeader) {
    const std::string path = csvPath();
    const Outcome outcome = runCapturingStandardError(
        {"--headless", ORBYX_FIXTURES_DIR "/scenario/zero_bodies.orx", "--csv", path});
    EXPECT_EQ(outcome.status, headlessDone);
    EXPECT_EQ(testing::readText(path), "frame,time,index,x,y\n");
    EXPECT_EQ(summaryValue(outcome.standardError, "bodies"), 0.0);
    EXPECT_EQ(summaryValue(outcome.standardError, "frames"), 0.0);
    std::remove(path.c_str());
}

TEST_F(HeadlessTest, CsvIsTheSameForAnyThreadCount) {
    testing::TempFolder folder;
    const std::string scenario = folder.path() / "large.orx";
    writeLargeScenario(scenario);
    std::string csv[3];
    const char* threadCounts[] = {"1", "4", "0"};
    for (int run = 0; run < 3; ++run) {
        const std::string path = folder.path() / ("frames" + std::to_string(run) + ".csv");
        const Outcome outcome =
            runCapturingStandardError({"--headless", scenario, "--frames", "4", "--threads",
                                       threadCounts[run], "--csv", path});
        ASSERT_EQ(outcome.status, headlessDone) << outcome.standardError;
        EXPECT_GT(summaryValue(outcome.standardError, "steps"), 100.0);
        csv[run] = testing::readText(path);
    }
    EXPECT_EQ(lines(csv[0]).size(), 1u + 4u * largeScenarioBodies);
    EXPECT_TRUE(csv[1] == csv[0]);
    EXPECT_TRUE(csv[2] == csv[0]);
}

TEST(SystemEnergyTest, AddsKineticAndSoftenedPotentialEnergy) {
    const double mass[] = {2.0, 3.0};
    const double x[] = {0.0, 4.0}, y[] = {1.0, 1.0};
    const double vx[] = {3.0, 0.0}, vy[] = {4.0, -1.0};
    // 2 * 25 / 2 + 3 * 1 / 2 - 2 * 3 / sqrt(16 + 9)
    EXPECT_DOUBLE_EQ(systemEnergy(2, mass, x, y, vx, vy, 9.0), 25.0 + 1.5 - 1.2);
}

}  // namespace
}  // namespace orbyx
