/*
 * Tests the headless mode from its command line to its exit status, its messages and the rows it
 * writes. Most runs happen in the test process with standard error captured; those that may hang
 * or need redirected outputs run in a forked child with a time limit. The output is then read back
 * and compared with fixed text, with the summary line, or with the same scenario stepped here by
 * stepScenario(). In-process runs and that stepping use the global settings and bodyList, so a
 * test that fills the list must clear it before the next run loads its scenario.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "headless/headless_options.h"
#include "headless/headless_runner.h"
#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "scenario/scenario_file.h"
#include "sim/classic_scheme.h"
#include "sim/integration_schemes.h"
#include "sim/run.h"
#include "sim/run_statistics.h"
#include "sim/system_energy.h"
#include "support/file_size_limit.h"
#include "support/hang_guard.h"
#include "support/model_fixture.h"
#include "support/particles.h"
#include "support/temp_folder.h"
#include "support/thread_launchers.h"

namespace orbyx {
namespace {

using namespace std::chrono_literals;

const std::string circularPair = ORBYX_FIXTURES_DIR "/headless/circular_pair.orx";

// argv for a command line given as words, with the program name in front.
class CommandLine {
public:
    CommandLine(std::initializer_list<std::string> words) : words_{"orbyx"} {
        words_.insert(words_.end(), words);
    }
    void add(const std::string& word) { words_.push_back(word); }
    int argc() const { return static_cast<int>(words_.size()); }
    // The pointers are rebuilt on each call because add() can move the strings and a copied object
    // would otherwise point into the original. They hold until words_ changes or argv() is called
    // again.
    char** argv() {
        pointers_.clear();
        for (std::string& word : words_) {
            pointers_.push_back(word.data());
        }
        // C programs expect argv[argc] to be null; argc() does not count this entry.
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

// Takes the command line by value because argv() is not const and hands out writable text. The run
// shares this process, so it works on the same settings and bodyList as the test.
Outcome runCapturingStandardError(CommandLine commandLine) {
    // The summary and the messages go to standard error.
    ::testing::internal::CaptureStderr();
    const int status = runHeadless(commandLine.argc(), commandLine.argv());
    return {status, ::testing::internal::GetCapturedStderr()};
}

// What a headless run in a child process gave: its exit status, or -1 when it had not ended
// after ten seconds and was killed, so that a hang fails the test instead of stalling it.
struct ChildOutcome {
    // Also -1 when a signal ended the child, since it then has no exit status.
    int status;
    std::string standardError;
};

// Standard output goes to `standardOutput`, standard error to `standardError` or, when that
// is empty, to a file whose text the outcome holds.
ChildOutcome runHeadlessInChild(CommandLine commandLine, const std::string& standardOutput,
                                const std::string& standardError = "") {
    const testing::TempFolder folder("orbyx-headless-child");
    const std::string errorPath = standardError.empty() ? folder.file("stderr") : standardError;
    // The child gets a copy of the stdio buffers, so text still waiting in them could be written
    // twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The outputs are opened in the child, so the test's own descriptors stay as they are.
        // O_TRUNC lets one path serve several runs, with just the last one's text in it.
        const int out = open(standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0) {
            // 127 is none of the statuses the tests expect, so a failed redirection cannot pass
            // for a result of the run.
            _exit(127);
        }
        const int status = runHeadless(commandLine.argc(), commandLine.argv());
        // _exit() does not flush stdio, so text still held for standard error is written out
        // first.
        std::fflush(stderr);
        // Leaving by return or exit() would let the child go on with the tests, or run destructors
        // and exit handlers that belong to the parent.
        _exit(status);
    }
    int waitStatus = 0;
    bool ended = false;
    // 2000 waits of 5 ms make the ten seconds. With WNOHANG waitpid() gives 0 while the child runs
    // and its process id once it has ended.
    for (int i = 0; i < 2000 && !ended; ++i) {
        ended = waitpid(child, &waitStatus, WNOHANG) == child;
        if (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    if (!ended) {
        kill(child, SIGKILL);
        // This wait blocks until the killed child is gone, so that no zombie stays behind. It
        // fills waitStatus, but `ended` stays false and the status becomes -1.
        waitpid(child, &waitStatus, 0);
    }
    const int status = ended && WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    // A caller's own error path may be a device such as /dev/full, so it is not read back.
    return {status, standardError.empty() ? testing::readText(errorPath) : ""};
}

// A newline at the end of the text adds no empty line, so "a\nb\n" gives two lines and an empty
// text gives none. The row counts in the tests rely on this.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        result.push_back(line);
    }
    return result;
}

// One row of the frames CSV, its fields in the order of the header "frame,time,index,x,y".
struct CsvRow {
    int frame;
    double time;
    int index;
    double x, y;
};

// Expects a whole data row, not the header. Each number leaves the cursor on the comma behind it,
// and the next starts one further: "0,0,1,0.5,0" gives frame 0, time 0, index 1, x 0.5 and y 0.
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
    // The leading space keeps a key from matching the end of a longer one: "time" is not found in
    // "simulated_time=".
    const std::size_t at = summary.find(" " + key + "=");
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << key << " in " << summary;
        // NaN equals nothing, so a comparison with the missing value fails as well, next to the
        // failure recorded here.
        return std::nan("");
    }
    // The 2 stands for the space in front of the key and the '=' behind it.
    return std::strtod(summary.c_str() + at + key.size() + 2, nullptr);
}

// Steps the scenario at path here, as the SimulationThread steps it, and shows each of the
// first `frames` frames to `visit` once its positions are published.
void stepScenario(const std::string& path, int frames,
                  const std::function<void(int frame, const SchemeRun& scheme,
                                           const BodyArrays& arrays, double frameTime)>& visit) {
    // Leaves the scenario's values in the global settings, where a visitor can read them. A failed
    // assertion in here ends this function but not the test that called it.
    const ScenarioRead read = readScenario(path);
    ASSERT_FALSE(read.error);
    applyScenario(read, settings, bodyList);
    const std::shared_ptr<BodyArrays> arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
    std::unique_ptr<SchemeRun> scheme =
        schemeAt(settings.integrator).create(SchemeInput{*arrays, bodyList, settings});
    // A result that tests true is a failure to start.
    ASSERT_FALSE(scheme->start(1));
    double frameTime = 0.0;
    for (int f = 0; f < frames; ++f) {
        // Positions are published before the first advance, so frame 0 is the start of the
        // scenario at time 0.
        scheme->publishPositions(frameTime, arrays->bodyX, arrays->bodyY);
        visit(f, *scheme, *arrays, frameTime);
        // The time is summed step by step, not computed as f * timeStep: the two can differ in the
        // last bit, and the tests compare frame times exactly.
        frameTime = frameTime + settings.timeStep;
        scheme->advanceTo(frameTime, [] { return false; });
    }
    // The scheme was created from bodyList, so it is destroyed before the list is cleared.
    scheme.reset();
    clearBodies(bodyList);
}

// One row of the energy output, in the order of the header "frame,time,relative_energy_error".
struct EnergyRow {
    int frame;
    double time;
    double energyError;
};

// Reads its three fields as parseRow() does, and likewise needs a data row, not the header.
EnergyRow parseEnergyRow(const std::string& line) {
    EnergyRow row{};
    char* cursor = nullptr;
    row.frame = static_cast<int>(std::strtol(line.c_str(), &cursor, 10));
    row.time = std::strtod(cursor + 1, &cursor);
    row.energyError = std::strtod(cursor + 1, &cursor);
    return row;
}

// Fixture for the tests that run a scenario; it adds an output path for the running test and a
// scenario writer to the model set-up. The option tests that just parse do without it.
class HeadlessTest : public testing::ModelTest {
protected:
    // Named after the process too, so that test runs side by side on one machine never share
    // a file.
    std::string csvPath() const {
        // The test's name keeps tests within one process apart, and repeated calls in one test
        // give the same path.
        return ::testing::TempDir() + "orbyx_headless_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv";
    }

    // A scenario large enough for the integrator to share its work among threads: light
    // planets on circular orbits at seeded random radii and angles around a heavy star, with
    // frames long enough for several steps of every planet.
    static void writeLargeScenario(const std::string& path) {
        constexpr double starMu = 1e12;
        // The fixed seed gives the same sequence of random numbers in each run of the test, so a
        // failure can be repeated.
        std::mt19937_64 random(5);
        std::uniform_real_distribution<double> radius(1e4, 5e4);
        std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
        // Starts at 1 because the star added after the loop is the remaining body:
        // largeScenarioBodies - 1 planets and one star.
        for (int i = 1; i < largeScenarioBodies; ++i) {
            const double r = radius(random), a = angle(random);
            // The speed of a circular orbit around the star alone: at r = 1e4 it is sqrt(1e12 /
            // 1e4) = 1e4.
            const double speed = std::sqrt(starMu / r);
            Body* planet = addBody(r * std::cos(a), r * std::sin(a), 1.0);
            planet->mass = 1e3;
            // (-sin a, cos a) is at right angles to the direction (cos a, sin a) of the planet, so
            // it starts with no speed towards or away from the star.
            planet->vx = -speed * std::sin(a);
            planet->vy = speed * std::cos(a);
        }
        addBody(0.0, 0.0, 1.0, colourWhite, true)->mass = starMu;
        settings.timeStep = 0.5;
        // A result that tests true means the file was not written. The assertion leaves this
        // helper, not the calling test.
        ASSERT_FALSE(writeScenario(path, settings, bodyList));
        // The run under test has to take its bodies from the file, so none are left in the list.
        clearBodies(bodyList);
    }
    // Set above the threshold for shared stepping, so that it still exceeds it if the threshold
    // changes. The test that uses the scenario also computes its expected row count from it.
    static constexpr int largeScenarioBodies = parallelStepThreshold + 100;
};

// Values are read as Qt's parser reads them: "--frames 3" or "--frames=3", and after "--"
// every argument is the scenario.
TEST(HeadlessOptionsTest, ValuesFollowTheOptionOrAnEqualsSignAndDoubleDashEndsTheOptions) {
    struct Case {
        CommandLine commandLine;
        int frames;
        const char* scenario;
    };
    // The last case gives no frame count, so its 100 is the default. In the last two the
    // scenario's own dashes are read as part of its name because "--" came before it.
    Case cases[] = {
        {{"--headless", "a.orx", "--frames", "3"}, 3, "a.orx"},
        {{"--frames=4", "--headless", "a.orx"}, 4, "a.orx"},
        {{"--headless", "--frames=5", "--", "--odd name.orx"}, 5, "--odd name.orx"},
        {{"--headless", "--", "-frames.orx"}, 100, "-frames.orx"},
    };
    // The cases are taken by non-const reference because argv() rebuilds the pointers inside the
    // command line.
    for (Case& c : cases) {
        HeadlessOptions options;
        std::string problem;
        ASSERT_TRUE(
            parseHeadlessOptions(c.commandLine.argc(), c.commandLine.argv(), options, problem))
            << problem;
        EXPECT_EQ(options.frames, c.frames);
        EXPECT_EQ(options.scenario, c.scenario);
    }
}

TEST(HeadlessOptionsTest, ValuesAreTakenInAnyOrderAndDefaultsFillTheRest) {
    HeadlessOptions options;
    std::string problem;
    CommandLine full{"--csv",    "out.csv",    "--headless",   "s.orx",     "--softening",
                     "0",        "--accuracy", "0.002",        "--threads", "3",
                     "--frames", "7",          "--integrator", "hermite",   "--max-energy-error",
                     "0.02",     "--merge",    "5000"};
    ASSERT_TRUE(parseHeadlessOptions(full.argc(), full.argv(), options, problem)) << problem;
    EXPECT_EQ(options.scenario, "s.orx");
    EXPECT_EQ(options.frames, 7);
    EXPECT_EQ(options.accuracy, 0.002);
    // A softening of 0 is allowed, whereas an accuracy of 0 is refused as a bad command line.
    EXPECT_EQ(options.softening, 0.0);
    EXPECT_EQ(options.csvPath, "out.csv");
    EXPECT_EQ(options.threads, 3);
    // The scheme is kept as the value schemeRow() gives for its name, not as the name.
    EXPECT_EQ(options.integrator, schemeRow("hermite"));
    EXPECT_EQ(options.maxEnergyError, 0.02);
    EXPECT_EQ(options.mergeDistance, 5000.0);

    // A fresh object, so that nothing set by the full command line can pass for a default.
    HeadlessOptions defaults;
    CommandLine bare{"--headless", "s.orx"};
    ASSERT_TRUE(parseHeadlessOptions(bare.argc(), bare.argv(), defaults, problem));
    EXPECT_EQ(defaults.frames, 100);
    EXPECT_EQ(defaults.accuracy, defaultAccuracy);
    EXPECT_EQ(defaults.softening, defaultSoftening);
    EXPECT_EQ(defaults.csvPath, "");
    // 0 means that no energy rows are written; the command line itself refuses a period of 0.
    EXPECT_EQ(defaults.energyEvery, 0);
    EXPECT_EQ(defaults.energyPath, "");
    EXPECT_EQ(defaults.threads, defaultThreads);
    EXPECT_EQ(defaults.integrator, defaultIntegrator);
    // 0 here and in the merge distance below leaves the feature off: a run without these options
    // has no error limit and merges no bodies.
    EXPECT_EQ(defaults.maxEnergyError, 0.0);
    EXPECT_EQ(defaults.mergeDistance, 0.0);
}

TEST(HeadlessOptionsTest, EnergyRowsAreAskedForByTheirPeriodOrTheirFile) {
    struct Case {
        CommandLine commandLine;
        int every;
        const char* path;
    };
    // A file without a period means a row for each frame, and a period without a file leaves the
    // path empty, which sends the rows to standard error. With both, the given period counts in
    // either order.
    Case cases[] = {
        {{"--headless", "s.orx", "--energy-every", "25"}, 25, ""},
        {{"--headless", "s.orx", "--energy", "e.csv"}, 1, "e.csv"},
        {{"--energy", "e.csv", "--headless", "s.orx", "--energy-every", "4"}, 4, "e.csv"},
    };
    for (Case& c : cases) {
        HeadlessOptions options;
        std::string problem;
        ASSERT_TRUE(
            parseHeadlessOptions(c.commandLine.argc(), c.commandLine.argv(), options, problem))
            << problem;
        EXPECT_EQ(options.energyEvery, c.every);
        EXPECT_EQ(options.energyPath, c.path);
    }
}

TEST(HeadlessOptionsTest, WhiteSpaceAroundANumberIsIgnoredOnEitherSide) {
    for (const char* frames : {"5", " 5", "5 ", "\t5\n"}) {
        HeadlessOptions options;
        std::string problem;
        // Each text goes to a whole-number option and to a real-number one, since both kinds have
        // to accept the spaces.
        CommandLine line{"--headless", "s.orx", "--frames", frames, "--accuracy", frames};
        ASSERT_TRUE(parseHeadlessOptions(line.argc(), line.argv(), options, problem)) << problem;
        EXPECT_EQ(options.frames, 5) << frames;
        EXPECT_EQ(options.accuracy, 5.0) << frames;
    }
}

// An option right after one that needs a value is not taken as that value.
TEST(HeadlessOptionsTest, AValueThatStartsWithTwoDashesIsMissing) {
    HeadlessOptions options;
    std::string problem;
    CommandLine line{"--headless", "s.orx", "--csv", "--frames", "2"};
    EXPECT_FALSE(parseHeadlessOptions(line.argc(), line.argv(), options, problem));
    EXPECT_EQ(problem, "--csv needs a value");
    // One dash does not make a word an option here, and minus zero is not below zero, so "-0"
    // passes both as a value and as a softening.
    CommandLine negative{"--headless", "s.orx", "--softening", "-0"};
    EXPECT_TRUE(parseHeadlessOptions(negative.argc(), negative.argv(), options, problem));
}

TEST_F(HeadlessTest, BadCommandLinesExitWith64AndAUsageLine) {
    // Beside missing and misspelt words these cover values that are easy to let through:
    // 99999999999 does not fit a 32-bit int, "nan" is false in comparisons such as x <= 0, a lone
    // space holds no number, and "Hermite" differs from the scheme's name in case. The last case
    // names a second scenario after "--".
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
        {"--headless", "a.orx", "--csv", "--frames", "2"},
        {"--headless", "a.orx", "--frames", " "},
        {"--headless", "a.orx", "--energy-every", "0"},
        {"--headless", "a.orx", "--energy-every", "-3"},
        {"--headless", "a.orx", "--energy-every", "2.5"},
        {"--headless", "a.orx", "--energy-every"},
        {"--headless", "a.orx", "--energy", ""},
        {"--headless", "a.orx", "--energy"},
        {"--headless", "a.orx", "--threads"},
        {"--headless", "a.orx", "--threads", "-1"},
        {"--headless", "a.orx", "--threads", "two"},
        {"--headless", "a.orx", "--threads", "1.5"},
        {"--headless", "a.orx", "--integrator"},
        {"--headless", "a.orx", "--integrator", "Hermite"},
        {"--headless", "a.orx", "--integrator", "rk4"},
        {"--headless", "a.orx", "--max-energy-error", "-0.01"},
        {"--headless", "a.orx", "--max-energy-error", "a lot"},
        {"--headless", "a.orx", "--merge", "0"},
        {"--headless", "a.orx", "--merge", "-5000"},
        {"--headless", "a.orx", "--merge"},
        {"--headless", "a.orx", "--frames="},
        {"--headless", "a.orx", "--headless=yes"},
        {"--headless", "a.orx", "--", "b.orx"},
    };
    for (CommandLine& commandLine : cases) {
        const Outcome outcome = runCapturingStandardError(commandLine);
        // A missing a.orx would give status 2, so this status shows that the command line is
        // judged before the scenario is opened.
        EXPECT_EQ(outcome.status, headlessBadOptions) << outcome.standardError;
        EXPECT_NE(outcome.standardError.find(std::string("usage: ") + headlessSynopsis),
                  std::string::npos)
            << outcome.standardError;
    }
}

TEST_F(HeadlessTest, RefusedScenarioExitsWith2WithTheReadersMessage) {
    // 300 characters are more than the 255 bytes that common file systems allow for a name, so
    // this path fails for another reason than a missing file.
    const std::string tooLong(300, 'a');
    const std::string cases[] = {"/no/such/scenario.orx",
                                 ORBYX_FIXTURES_DIR "/scenario/other_version.orx", tooLong};
    for (const std::string& path : cases) {
        const Outcome outcome = runCapturingStandardError({"--headless", path});
        EXPECT_EQ(outcome.status, headlessScenarioRefused) << path;
        EXPECT_NE(outcome.standardError.find("orbyx: "), std::string::npos) << path;
        // No summary line may appear, because no run was started.
        EXPECT_EQ(outcome.standardError.find("headless: bodies"), std::string::npos) << path;
    }
}

// Files that cannot be scenarios end the run at once with the reader's message, never a hang.
TEST_F(HeadlessTest, HostileScenariosExitWith2AndTheReadersMessage) {
    testing::TempFolder folder;
    const std::string header = "2.0.002 0.001 1 0 0 0 40005 -15 -85 70 0.1 50 0.5 10 10 1 1\n";
    const std::string longWord = folder.file("long_word.orx");
    // The word of 300 digits stands where the first body's colour index belongs and passes the
    // 255-byte limit named in the message.
    testing::writeText(longWord, header + std::string(300, '7') + " 0.5 0 0 0 0 1 0 0\n");
    const std::string longLine = folder.file("long_line.orx");
    // 10 << 20 is 10,485,760 digits without a space or newline. The message is the one for 300
    // digits: the limit is reached long before the end of the line.
    testing::writeText(longLine, header + std::string(10 << 20, '7'));
    const std::string cut = folder.file("cut.orx");
    testing::writeText(cut, "2.0.0");
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. The two devices further down would deliver bytes without end.
    const std::string fifo = folder.file("fifo.orx");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::pair<std::string, std::string> cases[] = {
        {longWord, longWord + " is damaged at line 2: body 1 of 1: colour index is longer than "
                              "255 bytes."},
        {longLine, longLine + " is damaged at line 2: body 1 of 1: colour index is longer than "
                              "255 bytes."},
        {cut, cut + " is damaged at line 1: header: the file ends before all its values are "
                    "given."},
        {fifo, "Could not open file " + fifo + ": it is not a regular file."},
        {"/dev/zero", "Could not open file /dev/zero: it is not a regular file."},
        {"/dev/urandom", "Could not open file /dev/urandom: it is not a regular file."},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        // These runs are in the test process, where no parent waits with a time limit as in
        // runHeadlessInChild(), so the guard covers a blocked open or an endless read.
        const testing::HangGuard guard(10);
        const Outcome outcome = runCapturingStandardError({"--headless", path});
        EXPECT_EQ(outcome.status, headlessScenarioRefused);
        // Compares the whole of standard error, so a summary or a second message would fail the
        // test too.
        EXPECT_EQ(outcome.standardError, "orbyx: " + message + "\n");
    }
}

TEST_F(HeadlessTest, CsvHoldsEveryPublishedFrameAtFullPrecision) {
    const std::string path = csvPath();
    const Outcome outcome =
        runCapturingStandardError({"--headless", circularPair, "--frames", "30", "--csv", path});
    ASSERT_EQ(outcome.status, headlessDone) << outcome.standardError;
    const std::vector<std::string> csv = lines(testing::readText(path));
    // The header, then one row for each of the two bodies in each of 30 frames: 61 lines. The
    // index computed below relies on this count.
    ASSERT_EQ(csv.size(), 1u + 30u * 2u);
    EXPECT_EQ(csv[0], "frame,time,index,x,y");

    // The same run, stepped here as the SimulationThread steps it.
    stepScenario(circularPair, 30,
                 [&](int f, const SchemeRun&, const BodyArrays& arrays, double frameTime) {
                     for (int i = 0; i < 2; ++i) {
                         const CsvRow row = parseRow(csv[1 + 2 * f + i]);
                         ASSERT_EQ(row.frame, f);
                         ASSERT_EQ(row.index, i);
                         ASSERT_EQ(row.time, frameTime);
                         // Exact equality needs enough digits in the file for strtod() to give
                         // back the same double; a value rounded to fewer digits would fail here.
                         ASSERT_EQ(row.x, arrays.bodyX[i]) << csv[1 + 2 * f + i];
                         ASSERT_EQ(row.y, arrays.bodyY[i]) << csv[1 + 2 * f + i];
                     }
                 });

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
    // Frames count from 0, so the last row belongs to frame 460, at a time of about 4.6.
    const CsvRow last = parseRow(csv.back());

    const std::string& summary = outcome.standardError;
    // rfind() with position 0 matches at the very beginning or not at all, so this checks what the
    // line starts with.
    EXPECT_EQ(summary.rfind("orbyx: headless: ", 0), 0u) << summary;
    EXPECT_EQ(summaryValue(summary, "bodies"), 2.0);
    EXPECT_EQ(summaryValue(summary, "frames"), 461.0);
    EXPECT_GT(summaryValue(summary, "steps"), 100.0);
    // Compared exactly with the time in the CSV, so the summary has to print the time in full
    // precision as well.
    EXPECT_EQ(summaryValue(summary, "simulated_time"), last.time);
    EXPECT_GE(summaryValue(summary, "wall_seconds"), 0.0);
    const double energyError = summaryValue(summary, "relative_energy_error");
    EXPECT_LT(std::abs(energyError), 1e-7);
    // Stepping an orbit leaves some rounding or truncation error; exactly 0 would point to an
    // error that was not measured.
    EXPECT_NE(energyError, 0.0);
    EXPECT_EQ(bodyList.bodyCount, 0);  // the run's end sequence emptied the list
    std::remove(path.c_str());
}

TEST_F(HeadlessTest, WithoutCsvFileTheFramesGoToStandardOutput) {
    ::testing::internal::CaptureStdout();
    const Outcome outcome =
        runCapturingStandardError({"--headless", circularPair, "--frames", "3"});
    // The capture is ended before the assertions, so a failing one cannot leave standard output
    // redirected.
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

// A FIFO or a device named with --csv is refused without blocking, as a file that cannot be
// created; the null device takes the frames.
TEST_F(HeadlessTest, CsvOntoAFifoOrADeviceExitsWith73AndTheNullDeviceTakesTheFrames) {
    testing::TempFolder folder;
    const std::string fifo = folder.file("frames.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        // Opening a FIFO for writing can block just as for reading, until a reader comes, and none
        // does here.
        const testing::HangGuard guard(10);
        const Outcome outcome =
            runCapturingStandardError({"--headless", circularPair, "--csv", path});
        EXPECT_EQ(outcome.status, headlessCannotCreateCsv);
        EXPECT_EQ(outcome.standardError, "orbyx: cannot create " + path + ": not a regular file\n");
    }
    // The refused FIFO must still be there, neither removed nor replaced by an ordinary file.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    const Outcome discarded = runCapturingStandardError(
        {"--headless", circularPair, "--frames", "3", "--csv", "/dev/null"});
    EXPECT_EQ(discarded.status, headlessDone) << discarded.standardError;
}

// Frames that cannot be written to standard output fail the run with the reason.
TEST_F(HeadlessTest, StandardOutputThatCannotTakeTheFramesExitsWith74AndTheReason) {
    // Writes to this device fail with ENOSPC, as on a full disk. Not all systems have it, hence
    // the skip.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    // Text the tests have already buffered has to go to the real standard output before the
    // descriptor is exchanged.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(full, STDOUT_FILENO);
    const Outcome outcome =
        runCapturingStandardError({"--headless", circularPair, "--frames", "3"});
    // Frames left in the buffer are flushed while the descriptor still leads to /dev/full, since
    // after the exchange back they would land in the test's own output. That flush can set the
    // error flag again, so the flag is cleared a second time.
    std::clearerr(stdout);
    std::fflush(stdout);
    std::clearerr(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(full);
    // The checks come after standard output is restored, so that their failure messages can be
    // seen.
    EXPECT_EQ(outcome.status, headlessWriteFailed);
    EXPECT_NE(outcome.standardError.find(
                  "orbyx: writing the frames failed: " + std::string(std::strerror(ENOSPC)) + "\n"),
              std::string::npos)
        << outcome.standardError;
}

TEST_F(HeadlessTest, ScenarioWithoutBodiesWritesOnlyTheHeader) {
    const std::string path = csvPath();
    const Outcome outcome = runCapturingStandardError(
        {"--headless", ORBYX_FIXTURES_DIR "/scenario/zero_bodies.orx", "--csv", path});
    EXPECT_EQ(outcome.status, headlessDone);
    // Without bodies no frame is published, although the default would be 100 frames.
    EXPECT_EQ(testing::readText(path), "frame,time,index,x,y\n");
    EXPECT_EQ(summaryValue(outcome.standardError, "bodies"), 0.0);
    EXPECT_EQ(summaryValue(outcome.standardError, "frames"), 0.0);
    std::remove(path.c_str());
}

// Hostile scenarios, each run in a child process that is killed when it hangs: every one ends
// in time with its status and its message after the summary, and the CSV holds the frames
// published before it stopped, every value finite. A system whose start is not finite is
// refused before frame 0; a frame that would take more steps than a frame may is refused
// with its cause, in either scheme.
TEST_F(HeadlessTest, HostileRunsEndInTimeWithTheirStatusAndMessage) {
    // The beginning shared by several messages below; each case adds which body is the heaviest
    // and which two are the closest.
    const std::string tooShort =
        "The steps of the bodies have become too short: the frame after the time 0 would take "
        "more than 100000000 steps. A huge mass or bodies very close together make them so: ";
    const struct {
        const char* scenario;
        std::vector<std::string> options;
        int status;
        // Counts the published frames from frame 0 on: 2 means frames 0 and 1, and 0 means that
        // the start itself was refused.
        int framesWritten;
        std::string message;         // empty: the summary is the only line
        bool messageBegins = false;  // the message only begins so (it ends with a distance)
    } cases[] = {
        {"coincident_moving_pair.orx",
         {"--integrator", "classic"},
         headlessRunStopped,
         2,
         "The time step of body 2 of 2 fell below the precision of the time 0.001; the run was "
         "stopped."},
        {"coincident_moving_pair.orx",
         {"--integrator", "hermite"},
         headlessRunStopped,
         1,
         tooShort + "body 2 of 2 is the heaviest (mass 8.16701e+18), body 1 of 2 and body 2 of 2 "
                    "are the closest (0 apart). The run was stopped."},
        {"heavy_star.orx",
         {"--integrator", "classic"},
         headlessRunStopped,
         1,
         tooShort + "body 2 of 2 is the heaviest (mass 3.5e+38), body 1 of 2 and body 2 of 2 are "
                    "the closest (319815 apart). The run was stopped."},
        {"heavy_star.orx",
         {"--integrator", "hermite"},
         headlessRunStopped,
         1,
         tooShort + "body 2 of 2 is the heaviest (mass 3.5e+38), body 1 of 2 and body 2 of 2 are "
                    "the closest (319815 apart). The run was stopped."},
        // The steps shrink within a frame: the watchdog stops it there.
        {"radial_infall.orx",
         {"--softening", "1e-12", "--integrator", "classic"},
         headlessRunStopped,
         5,
         "The steps of the bodies have become too short: the frame after the time 2 would take "
         "more than 100000000 steps. A huge mass or bodies very close together make them so: "
         "body 2 of 2 is the heaviest (mass 1), body 1 of 2 and body 2 of 2 are the closest (",
         true},
        {"huge_time_step.orx",
         {"--integrator", "classic"},
         headlessRunStopped,
         1,
         "The time step 1e+308 is too large: the frame after the time 0 would take more than "
         "100000000 steps; the run was stopped."},
        {"long_time_step.orx",
         {"--integrator", "hermite"},
         headlessRunStopped,
         1,
         "The time step 1e+07 is too large: the frame after the time 0 would take more than "
         "100000000 steps; the run was stopped."},
        {"far_apart_pair.orx",
         {"--integrator", "classic"},
         headlessRunStopped,
         0,
         "The system cannot be run: the attraction of body 1 of 2 and body 2 of 2 (masses 1 and "
         "1, inf apart, softening 0.05) is not a finite number."},
        {"heavy_pair.orx",
         {"--integrator", "hermite"},
         headlessRunStopped,
         0,
         "The system cannot be run: the attraction of body 1 of 2 and body 2 of 2 (masses 1e+200 "
         "and 1e+200, 1 apart, softening 0.05) is not a finite number."},
        {"fast_body.orx",
         {"--integrator", "classic"},
         headlessRunStopped,
         0,
         "The system cannot be run: the kinetic energy of body 1 of 2 (mass 1, speed 1e+200) is "
         "not a finite number."},
        {"coincident_pair.orx",
         {"--softening", "0"},
         headlessRunStopped,
         0,
         "The system cannot be run: the attraction of body 1 of 2 and body 2 of 2 (masses 1 and "
         "1, 0 apart, softening 0) is not a finite number."},
        // The first step overflows: stopped before the frame after it.
        {"circular_pair.orx",
         {"--accuracy", "1e308", "--integrator", "classic"},
         headlessRunStopped,
         1,
         "The position of body 2 of 2 is not a finite number at the time 0.01: its force or its "
         "step overflowed; the run was stopped."},
        // A time step below zero holds the frame time, as 0 does.
        {"negative_time_step.orx", {"--integrator", "classic"}, headlessDone, 10, ""},
    };
    const testing::TempFolder folder("orbyx-headless-hostile");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario + (c.options.empty() ? "" : " " + c.options.back()));
        // No --csv is given, so the frames go to the child's standard output, which is redirected
        // to this file.
        const std::string csv = folder.file("frames.csv");
        // Ten frames are more than the stopped cases reach, so their row counts come from the
        // stop; the case that runs to its end writes all ten.
        CommandLine commandLine{"--headless",
                                ORBYX_FIXTURES_DIR "/headless/" + std::string(c.scenario),
                                "--frames", "10"};
        for (const std::string& option : c.options) {
            commandLine.add(option);
        }
        const ChildOutcome outcome = runHeadlessInChild(commandLine, csv);
        EXPECT_EQ(outcome.status, c.status) << outcome.standardError;
        const std::vector<std::string> errorLines = lines(outcome.standardError);
        // The summary, and the message behind it when there is one. An assertion, because both
        // lines are read by index next.
        ASSERT_EQ(errorLines.size(), c.message.empty() ? 1u : 2u) << outcome.standardError;
        EXPECT_EQ(summaryValue(errorLines[0], "frames"), c.framesWritten);
        if (!c.message.empty()) {
            // A stopped run of this table reports "nan" as its energy error, which strtod() reads
            // as NaN. A missing key would give NaN too, but summaryValue() records a failure for
            // that.
            EXPECT_TRUE(std::isnan(summaryValue(errorLines[0], "relative_energy_error")));
            // For a message that only begins so, the line is cut to the expected length first; the
            // 7 is the length of "orbyx: ".
            EXPECT_EQ(
                c.messageBegins ? errorLines[1].substr(0, c.message.size() + 7) : errorLines[1],
                "orbyx: " + c.message);
        }
        const std::vector<std::string> rows = lines(testing::readText(csv));
        // The scenarios of this table have two bodies, so there are two rows a frame; with no
        // frames just the header is left.
        ASSERT_EQ(rows.size(), 1u + 2u * static_cast<std::size_t>(c.framesWritten));
        for (std::size_t r = 1; r < rows.size(); ++r) {
            const CsvRow row = parseRow(rows[r]);
            EXPECT_TRUE(std::isfinite(row.time) && std::isfinite(row.x) && std::isfinite(row.y))
                << rows[r];
        }
        // With no frames the last line is the header, which parseRow() cannot read.
        if (c.framesWritten > 0) {
            EXPECT_EQ(parseRow(rows.back()).frame, c.framesWritten - 1);
        }
    }
}

// The frame time stays at 0 instead of running backwards, so each frame repeats the starting
// positions under a new frame number and no step is taken.
TEST_F(HeadlessTest, ANegativeTimeStepPublishesTheStartAgainAndAgain) {
    const std::string path = csvPath();
    const Outcome outcome = runCapturingStandardError(
        {"--headless", ORBYX_FIXTURES_DIR "/headless/negative_time_step.orx", "--frames", "4",
         "--csv", path});
    ASSERT_EQ(outcome.status, headlessDone) << outcome.standardError;
    const std::vector<std::string> csv = lines(testing::readText(path));
    // The header and 4 frames of 2 rows.
    ASSERT_EQ(csv.size(), 9u);
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(csv[1 + 2 * f], std::to_string(f) + ",0,0,-0.5,0");
        EXPECT_EQ(csv[2 + 2 * f], std::to_string(f) + ",0,1,0.5,0");
    }
    EXPECT_EQ(summaryValue(outcome.standardError, "steps"), 0.0);
    std::remove(path.c_str());
}

// Every output that fails is a failure: the frames to standard output or to the file, and the
// summary on standard error.
TEST_F(HeadlessTest, AnOutputThatFailsExitsWith74) {
    const testing::TempFolder folder("orbyx-headless-full");
    const std::string csv = folder.file("frames.csv");
    // This scenario stops by itself after a few frames; with an output that fails as well, the
    // status is that of the failed write.
    const std::string stopping = ORBYX_FIXTURES_DIR "/headless/coincident_moving_pair.orx";
    const struct {
        const char* name;
        CommandLine commandLine;
        // An empty standardError lets runHeadlessInChild() collect the text. The summary case
        // names /dev/full there, so no text comes back and its status is the one thing to check.
        std::string standardOutput, standardError;
        const char* lastLine;  // none: standard error itself failed
        int status;
    } cases[] = {
        {"frames to standard output",
         {"--headless", circularPair},
         "/dev/full",
         "",
         "orbyx: writing the frames failed: No space left on device",
         headlessWriteFailed},
        {"a run that stops, to standard output",
         {"--headless", stopping},
         "/dev/full",
         "",
         "orbyx: writing the frames failed: No space left on device",
         headlessWriteFailed},
        // A device named with --csv is refused before anything is written.
        {"frames to the file",
         {"--headless", circularPair, "--csv", "/dev/full"},
         csv,
         "",
         "orbyx: cannot create /dev/full: not a regular file",
         headlessCannotCreateCsv},
        {"the summary",
         {"--headless", circularPair, "--csv", csv},
         csv,
         "/dev/full",
         nullptr,
         headlessWriteFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildOutcome outcome =
            runHeadlessInChild(c.commandLine, c.standardOutput, c.standardError);
        EXPECT_EQ(outcome.status, c.status) << outcome.standardError;
        if (c.lastLine != nullptr) {
            ASSERT_FALSE(lines(outcome.standardError).empty());
            EXPECT_EQ(lines(outcome.standardError).back(), c.lastLine);
        }
    }
}

// Every output is checked before any is opened, each case in a child process that is killed
// when it hangs: a FIFO or a device as the energy file is refused without waiting, one file
// for both outputs is a bad command line, and a refusal leaves every file as it was (a file
// it would have created is not left behind). "-" is standard output.
TEST_F(HeadlessTest, OutputsAreCheckedBeforeAnyIsOpened) {
    const testing::TempFolder folder("orbyx-headless-outputs");
    const std::string keep = folder.file("keep.csv");
    const std::string fifo = folder.file("fifo");
    const std::string fresh = folder.file("fresh.csv");
    // Known content makes it visible when a refused run has opened, and so emptied, the file.
    testing::writeText(keep, "kept\n");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const testing::TempFolder elsewhere("orbyx-headless-stdout");
    const std::string standardOutput = elsewhere.file("stdout");
    const std::string oneFile = "orbyx: the frames and the energy rows would go to one file: ";
    // Without --csv the frames go to standard output, so energy sent to "-" or to the file behind
    // standard output meets them there. The "./keep.csv" case shows that files are compared, not
    // the text of their paths. A missing folder for the energy file must be found before keep.csv
    // is opened.
    const struct {
        const char* name;
        CommandLine commandLine;
        int status;
        std::string message;  // a line of standard error
    } cases[] = {
        {"energy onto a FIFO",
         {"--headless", circularPair, "--csv", fresh, "--energy", fifo},
         headlessCannotCreateCsv,
         "orbyx: cannot create " + fifo + ": not a regular file"},
        {"energy onto /dev/zero",
         {"--headless", circularPair, "--energy", "/dev/zero"},
         headlessCannotCreateCsv,
         "orbyx: cannot create /dev/zero: not a regular file"},
        {"energy onto /dev/full",
         {"--headless", circularPair, "--energy", "/dev/full"},
         headlessCannotCreateCsv,
         "orbyx: cannot create /dev/full: not a regular file"},
        {"energy in a missing folder after a CSV file",
         {"--headless", circularPair, "--csv", keep, "--energy", folder.file("no/e.csv")},
         headlessCannotCreateCsv,
         "orbyx: cannot create " + folder.file("no/e.csv") + ": No such file or directory"},
        {"both into one file",
         {"--headless", circularPair, "--csv", keep, "--energy", keep},
         headlessBadOptions,
         oneFile + keep},
        {"one file by two names",
         {"--headless", circularPair, "--csv", keep, "--energy", folder.file("./keep.csv")},
         headlessBadOptions,
         oneFile + folder.file("./keep.csv")},
        {"energy to standard output with the frames",
         {"--headless", circularPair, "--energy", "-"},
         headlessBadOptions,
         oneFile + "standard output"},
        {"energy onto the file standard output goes to",
         {"--headless", circularPair, "--energy", standardOutput},
         headlessBadOptions,
         oneFile + standardOutput},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildOutcome outcome = runHeadlessInChild(c.commandLine, standardOutput);
        EXPECT_EQ(outcome.status, c.status) << outcome.standardError;
        const std::vector<std::string> errorLines = lines(outcome.standardError);
        // Looks for the message among the lines rather than at a fixed place, because a bad
        // command line also prints a usage line.
        EXPECT_NE(std::find(errorLines.begin(), errorLines.end(), c.message), errorLines.end())
            << outcome.standardError;
        EXPECT_EQ(testing::readText(keep), "kept\n");
        EXPECT_TRUE(std::filesystem::is_fifo(fifo));
        // The FIFO case names this file with --csv; it must not exist although the fault lay in
        // the other output.
        EXPECT_FALSE(std::filesystem::exists(fresh));
    }

    // "-" names standard output, and no file of that name is made.
    const ChildOutcome toStandardOutput = runHeadlessInChild(
        {"--headless", circularPair, "--frames", "2", "--csv", "-", "--energy", fresh},
        standardOutput);
    EXPECT_EQ(toStandardOutput.status, headlessDone) << toStandardOutput.standardError;
    // The header and 2 frames of 2 bodies.
    EXPECT_EQ(lines(testing::readText(standardOutput)).size(), 1u + 2u * 2u);
    // The header and one row for each of the 2 frames, as --energy without a period asks for.
    EXPECT_EQ(lines(testing::readText(fresh)).size(), 1u + 2u);
    EXPECT_FALSE(std::filesystem::exists("-"));
}

// The first write that fails stops a long run at once, with the reason: a full device, and a
// file that reaches the file size limit (as on a small full disk).
TEST_F(HeadlessTest, AFailedWriteStopsTheRunAtOnceWithItsReason) {
    const testing::TempFolder folder("orbyx-headless-stop");
    const std::string csv = folder.file("frames.csv");
    // A million frames, so that the summary's frame count shows whether the run stopped at the
    // failure or went on.
    const std::string longRun = "1000000";
    {
        const ChildOutcome outcome =
            runHeadlessInChild({"--headless", circularPair, "--frames", longRun}, "/dev/full");
        EXPECT_EQ(outcome.status, headlessWriteFailed) << outcome.standardError;
        ASSERT_EQ(lines(outcome.standardError).size(), 2u) << outcome.standardError;
        // The frame whose write failed is not counted, so a failure from the start reports 0
        // frames.
        EXPECT_EQ(summaryValue(lines(outcome.standardError)[0], "frames"), 0.0);
        EXPECT_EQ(lines(outcome.standardError)[1],
                  "orbyx: writing the frames failed: No space left on device");
    }
    {
        // The limit is set in the test process and the child inherits it through fork(). A write
        // past it raises SIGXFSZ, which ends a process by default; that would show as status -1
        // here, not as a failed write.
        const testing::ScopedFileSizeLimit limit(4096);
        const ChildOutcome outcome = runHeadlessInChild(
            {"--headless", circularPair, "--frames", longRun, "--csv", csv}, folder.file("out"));
        EXPECT_EQ(outcome.status, headlessWriteFailed) << outcome.standardError;
        EXPECT_EQ(lines(outcome.standardError).back(),
                  "orbyx: writing the frames failed: " + std::string(std::strerror(EFBIG)));
        // 4096 bytes hold the rows of fewer than 100 frames, so a larger count would mean that
        // frames were counted after the file was full.
        EXPECT_LT(summaryValue(lines(outcome.standardError)[0], "frames"), 100.0);
    }
}

TEST_F(HeadlessTest, NoThreadForTheSimulationExitsWith71) {
    // Declared before the run so that the refusal is in force when the simulation asks for its
    // thread.
    const testing::RefusedThreads refused("simulation");
    ::testing::internal::CaptureStdout();
    const Outcome outcome = runCapturingStandardError({"--headless", circularPair});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(outcome.status, headlessNoThread);
    EXPECT_EQ(lines(outcome.standardError).back(),
              "orbyx: the system refused a thread for the simulation");
    // The header is already out when the thread is refused, and no frame follows it.
    EXPECT_EQ(out, "frame,time,index,x,y\n");
    // The loaded bodies are removed even though the simulation never ran.
    EXPECT_EQ(bodyList.bodyCount, 0);
}

TEST_F(HeadlessTest, EnergyRowsHoldEveryKthFrameFromFrameZero) {
    const std::string path = csvPath();
    const std::string energyPath = path + ".energy";
    const Outcome outcome = runCapturingStandardError(
        {"--headless", circularPair, "--frames", "461", "--accuracy", "0.001", "--csv", path,
         "--energy-every", "50", "--energy", energyPath});
    ASSERT_EQ(outcome.status, headlessDone) << outcome.standardError;
    const std::vector<std::string> energy = lines(testing::readText(energyPath));
    // With 461 frames, 0 to 460, the multiples of 50 are 0 to 450: ten rows and the header.
    ASSERT_EQ(energy.size(), 1u + 10u);  // frames 0, 50, ..., 450
    EXPECT_EQ(energy[0], "frame,time,relative_energy_error");

    // The same frames stepped here, their energies summed independently.
    settings.accuracy = 0.001;
    // Set at frame 0, which stepScenario() visits first, and used as the reference for the later
    // frames.
    double firstEnergy = 0.0;
    std::vector<double> vx(2), vy(2);
    stepScenario(circularPair, 461,
                 [&](int f, const SchemeRun& scheme, const BodyArrays& arrays, double frameTime) {
                     // The energy needs velocities of the same moment as the published positions,
                     // so they are asked for at the frame time.
                     scheme.velocitiesAt(frameTime, vx.data(), vy.data());
                     const double e = systemEnergy(2, arrays.bodyMass, arrays.bodyX, arrays.bodyY,
                                                   vx.data(), vy.data(), settings.softening);
                     if (f == 0) {
                         firstEnergy = e;
                     }
                     // Divided by the size of the first energy, so the sign tells a gain from a
                     // loss even when the energy is negative: from -2 to -1 gives +0.5.
                     const double expected = (e - firstEnergy) / std::abs(firstEnergy);
                     if (f % 50 == 0) {
                         const EnergyRow row = parseEnergyRow(energy[1 + f / 50]);
                         ASSERT_EQ(row.frame, f);
                         ASSERT_EQ(row.time, frameTime);
                         // Exact equality holds as long as the stepping here does the same
                         // arithmetic as the run, which is why the accuracy given on its command
                         // line is set here too.
                         ASSERT_EQ(row.energyError, expected) << energy[1 + f / 50];
                     }
                     if (f == 460) {
                         // The summary is the error of the last frame.
                         char text[64];
                         // Frame 460 has no energy row of its own, so its error is compared as
                         // text in the summary's format.
                         std::snprintf(text, sizeof text, "relative_energy_error=%.6e", expected);
                         EXPECT_NE(outcome.standardError.find(text), std::string::npos)
                             << outcome.standardError;
                     }
                 });
    EXPECT_EQ(parseEnergyRow(energy[1]).energyError, 0.0);
    std::remove(path.c_str());
    std::remove(energyPath.c_str());
}

TEST_F(HeadlessTest, WithoutEnergyFileTheRowsGoToStandardErrorBeforeTheSummary) {
    const std::string path = csvPath();
    const Outcome outcome = runCapturingStandardError(
        {"--headless", circularPair, "--frames", "5", "--csv", path, "--energy-every", "2"});
    ASSERT_EQ(outcome.status, headlessDone) << outcome.standardError;
    const std::vector<std::string> err = lines(outcome.standardError);
    // The header, the rows of frames 0, 2 and 4 out of five, and the summary.
    ASSERT_EQ(err.size(), 5u) << outcome.standardError;
    EXPECT_EQ(err[0], "frame,time,relative_energy_error");
    // The error is measured against frame 0, so that frame's own error is exactly 0.
    EXPECT_EQ(err[1], "0,0,0");
    EXPECT_EQ(parseEnergyRow(err[2]).frame, 2);
    EXPECT_EQ(parseEnergyRow(err[3]).frame, 4);
    EXPECT_EQ(err[4].rfind("orbyx: headless: ", 0), 0u);
    // The frames are as without the energy rows.
    EXPECT_EQ(lines(testing::readText(path)).size(), 1u + 5u * 2u);
    std::remove(path.c_str());
}

// The first ring of a new user: ten bodies as heavy as their centre, whose close encounters
// the classic scheme at the default accuracy follows badly.
const std::string firstRing = ORBYX_FIXTURES_DIR "/headless/first_ring.orx";

// --max-energy-error stops the run at the first frame whose error passes the limit, after
// writing that frame, with status 65 and a message naming the frame, its time and the error;
// a limit the run never passes changes nothing.
TEST_F(HeadlessTest, MaxEnergyErrorStopsAtTheFirstFramePastItWith65) {
    const std::string path = csvPath();
    const Outcome stopped =
        runCapturingStandardError({"--headless", firstRing, "--frames", "1000", "--csv", path,
                                   "--energy-every", "1", "--max-energy-error", "1e-6"});
    EXPECT_EQ(stopped.status, headlessRunStopped) << stopped.standardError;
    const std::vector<std::string> err = lines(stopped.standardError);
    // At least a header, one energy row, the summary and the message; fewer would make the indices
    // below run out of range.
    ASSERT_GE(err.size(), 4u) << stopped.standardError;
    // The energy rows, the summary and the message.
    const std::size_t rows = err.size() - 3;
    for (std::size_t r = 1; r < rows; ++r) {
        EXPECT_LE(std::abs(parseEnergyRow(err[r]).energyError), 1e-6) << err[r];
    }
    const EnergyRow last = parseEnergyRow(err[rows]);
    EXPECT_GT(std::abs(last.energyError), 1e-6);
    // The frame that passed the limit is written and counted too, and frames start at 0, hence the
    // 1.
    EXPECT_EQ(summaryValue(err[rows + 1], "frames"), last.frame + 1);
    // The summary prints the error with seven significant digits, so it can differ from the full
    // value by less than one part in a million.
    EXPECT_NEAR(summaryValue(err[rows + 1], "relative_energy_error"), last.energyError,
                1e-6 * std::abs(last.energyError));
    EXPECT_EQ(err[rows + 2], "orbyx: the relative energy error " + shownTime(last.energyError) +
                                 " at frame " + std::to_string(last.frame) +
                                 " (t = " + shownTime(last.time) +
                                 ") passed --max-energy-error 1e-06; the "
                                 "run was stopped");
    // The CSV ends with the same frame as the energy rows: the limit is applied after both are
    // written.
    EXPECT_EQ(parseRow(lines(testing::readText(path)).back()).frame, last.frame);

    const Outcome kept = runCapturingStandardError(
        {"--headless", circularPair, "--frames", "20", "--csv", path, "--max-energy-error", "0.5"});
    EXPECT_EQ(kept.status, headlessDone) << kept.standardError;
    EXPECT_EQ(summaryValue(kept.standardError, "frames"), 20);
    std::remove(path.c_str());
}

// Two light bodies on a near head-on course, 0.05 apart at their closest, moving in x.
void writeHeadOnPair(const std::string& path) {
    // The bodies start 2 apart in x and close in at a speed of 2, so they pass each other at about
    // t = 1, which is frame 10 with the time step of 0.1. Masses this small hardly bend their
    // paths.
    testing::addParticle(-1.0, 0.0, 1.0, 0.0, 2e-6);
    testing::addParticle(1.0, 0.05, -1.0, 0.0, 1e-6);
    settings.timeStep = 0.1;
    ASSERT_FALSE(writeScenario(path, settings, bodyList));
    // The runs read the pair from the file, so the list is emptied again.
    clearBodies(bodyList);
}

// With --merge the pair becomes one body at its centre of mass, which then moves on with the
// pair's momentum: the CSV holds one row a frame from the merge on, and the summary counts
// the merge. Without it, or with a distance the pair never comes within, both bodies stay.
TEST_F(HeadlessTest, AHeadOnPairMergesIntoOneBodyAtItsCentreOfMassInEveryScheme) {
    const testing::TempFolder folder("orbyx-headless-merge");
    const std::string scenario = folder.file("pair.orx");
    writeHeadOnPair(scenario);
    const std::string path = csvPath();
    // Centre of mass: x = (2 * -1 + 1 * 1) / 3 + (2 * 1 - 1) / 3 t, y = 0.05 / 3.
    const auto centreX = [](double t) { return -1.0 / 3.0 + t / 3.0; };
    for (const IntegrationScheme* scheme : integrationSchemes()) {
        SCOPED_TRACE(scheme->name);
        const std::string name(scheme->name);
        const Outcome merged =
            runCapturingStandardError({"--headless", scenario, "--frames", "30", "--csv", path,
                                       "--integrator", name, "--merge", "0.1"});
        ASSERT_EQ(merged.status, headlessDone) << merged.standardError;
        EXPECT_EQ(summaryValue(merged.standardError, "merges"), 1);
        // "bodies" is the number at the start, not what is left after the merge.
        EXPECT_EQ(summaryValue(merged.standardError, "bodies"), 2);
        // One counter for each of the 30 frames, indexed by frame number.
        std::vector<int> rowsPerFrame(30);
        CsvRow last{};
        for (const std::string& line : lines(testing::readText(path))) {
            // The header begins with the 'f' of "frame", whereas data rows begin with a digit.
            if (line.front() != 'f') {
                last = parseRow(line);
                ++rowsPerFrame[static_cast<std::size_t>(last.frame)];
            }
        }
        // Frame 0 comes before the encounter and has both bodies; the last frame, at about t =
        // 2.9, comes well after it and has one.
        EXPECT_EQ(rowsPerFrame.front(), 2);
        EXPECT_EQ(rowsPerFrame.back(), 1);
        // The remaining body has index 0 whichever of the two it grew from.
        EXPECT_EQ(last.index, 0);
        EXPECT_NEAR(last.x, centreX(last.time), 1e-6);
        EXPECT_NEAR(last.y, 0.05 / 3.0, 1e-6);

        // The empty text stands for a command line without --merge. 0.01 is less than the 0.05
        // between the bodies at their closest, whereas the 0.1 used above is more.
        for (const char* distance : {"", "0.01"}) {
            const Outcome apart = runCapturingStandardError(
                *distance == '\0' ? CommandLine{"--headless", scenario, "--frames", "30", "--csv",
                                                path, "--integrator", name}
                                  : CommandLine{"--headless", scenario, "--frames", "30", "--csv",
                                                path, "--integrator", name, "--merge", distance});
            ASSERT_EQ(apart.status, headlessDone) << apart.standardError;
            // With --merge the summary shows the count even when nothing merged; without the
            // option the key is absent.
            EXPECT_EQ(apart.standardError.find("merges=") == std::string::npos, *distance == '\0')
                << apart.standardError;
            // A last row with index 1 means that the second body is still there.
            EXPECT_EQ(parseRow(lines(testing::readText(path)).back()).index, 1);
        }
    }
    std::remove(path.c_str());
}

// Both outputs are checked before the run, so a valid --csv does not help when the energy file's
// folder is missing.
TEST_F(HeadlessTest, EnergyFileThatCannotBeCreatedExitsWith73) {
    const std::string path = csvPath();
    const Outcome outcome = runCapturingStandardError(
        {"--headless", circularPair, "--csv", path, "--energy", "/no/such/dir/energy.csv"});
    EXPECT_EQ(outcome.status, headlessCannotCreateCsv);
    EXPECT_NE(outcome.standardError.find("/no/such/dir/energy.csv"), std::string::npos);
    std::remove(path.c_str());
}

// The readout and the diagnostics of the 3D run show what the headless mode reports for the
// same scenario and frames.
TEST_F(HeadlessTest, RunStatisticsShowTheEnergyErrorOfTheHeadlessRunOfTheSameFrames) {
    const ScenarioRead read = readScenario(circularPair);
    ASSERT_FALSE(read.error);
    applyScenario(read, settings, bodyList);
    // Declared outside the block, so that the samples outlive the run they are copied from.
    std::vector<DiagnosticSample> samples;
    {
        // The qualifier is needed: inside a test, plain Run would name the private member function
        // of ::testing::Test.
        orbyx::Run run(bodyList, settings);
        FrameHandshake& handshake = run.channel().handshake;
        ASSERT_TRUE(run.start());
        // Frames taken slowly enough for the run to sample each of them.
        for (int f = 0; f < 4; ++f) {
            // The test plays the part of the view: it waits for a frame's positions and later
            // reports them as taken, which lets the run go on to the next frame.
            ASSERT_TRUE(handshake.positionsReady.waitFor(10s));
            // Waiting a little longer than the sample period makes the next frame due for a sample
            // of its own.
            std::this_thread::sleep_for(RunStatisticsWriter::samplePeriod + 20ms);
            handshake.positionsTaken.set();
        }
        // The run is ended before its history is copied, so no sample can be added during the
        // copy.
        run.end();
        run.channel().statistics.history.copyTo(samples);
    }
    // Frame 0 has an error of 0 by definition, so one sample alone would compare nothing of
    // interest.
    ASSERT_GE(samples.size(), 2u);
    const DiagnosticSample latest = samples.back();

    const std::string path = csvPath();
    const std::string energyPath = path + ".energy";
    // Frames count from 0: to end at frame 3 the headless run has to make 4.
    const std::string frames = std::to_string(latest.frame + 1);
    const Outcome outcome = runCapturingStandardError(
        {"--headless", circularPair, "--frames", frames, "--csv", path, "--energy", energyPath});
    ASSERT_EQ(outcome.status, headlessDone) << outcome.standardError;
    const std::vector<std::string> energy = lines(testing::readText(energyPath));
    // --energy without a period gives a row a frame, so the rows cover frames 0 to latest.frame,
    // after the header.
    ASSERT_EQ(energy.size(), 1u + static_cast<std::size_t>(latest.frame) + 1u);
    for (const DiagnosticSample& sample : samples) {
        // Samples are matched by their frame number, so the test also works when the run skipped
        // some frames.
        const EnergyRow row = parseEnergyRow(energy[1 + static_cast<std::size_t>(sample.frame)]);
        EXPECT_EQ(row.time, sample.time);
        EXPECT_EQ(row.energyError, sample.energyError);
    }
    char summary[64];
    // The summary holds a rounded error, so the sample's value is put into the same format before
    // the comparison.
    std::snprintf(summary, sizeof summary, "relative_energy_error=%.6e", latest.energyError);
    EXPECT_NE(outcome.standardError.find(summary), std::string::npos) << outcome.standardError;
    std::remove(path.c_str());
    std::remove(energyPath.c_str());
}

TEST_F(HeadlessTest, CsvIsTheSameForAnyThreadCount) {
    testing::TempFolder folder;
    const std::string scenario = folder.path() / "large.orx";
    writeLargeScenario(scenario);
    for (const IntegrationScheme* scheme : integrationSchemes()) {
        SCOPED_TRACE(scheme->name);
        const std::string name(scheme->name);
        std::string csv[4];
        // Sums of floating-point numbers depend on their order, so work divided differently among
        // threads could change the last digits. One thread is the reference, and 0, which the
        // option accepts while it refuses -1, has to match it too.
        const char* threadCounts[] = {"1", "4", "8", "0"};
        for (int run = 0; run < 4; ++run) {
            const std::string path = folder.path() / ("frames" + std::to_string(run) + ".csv");
            const Outcome outcome =
                runCapturingStandardError({"--headless", scenario, "--frames", "4", "--threads",
                                           threadCounts[run], "--csv", path, "--integrator", name});
            ASSERT_EQ(outcome.status, headlessDone) << outcome.standardError;
            // A run with hardly any steps would give equal files without testing the shared work.
            EXPECT_GT(summaryValue(outcome.standardError, "steps"), 100.0);
            csv[run] = testing::readText(path);
        }
        // Checks the reference file itself; four equal but incomplete files would otherwise pass.
        EXPECT_EQ(lines(csv[0]).size(), 1u + 4u * largeScenarioBodies);
        for (int run = 1; run < 4; ++run) {
            // The comparison is made inside EXPECT_TRUE because EXPECT_EQ would print both of
            // these large texts when they differ.
            EXPECT_TRUE(csv[run] == csv[0]) << threadCounts[run] << " threads";
        }
    }
}

TEST(SystemEnergyTest, AddsKineticAndSoftenedPotentialEnergy) {
    const double mass[] = {2.0, 3.0};
    // The bodies are 4 apart in x alone, so a softening of 9 gives the round root sqrt(16 + 9) = 5
    // and a potential of -6 / 5 = -1.2. The softening is added to the squared distance as given,
    // without being squared itself.
    const double x[] = {0.0, 4.0}, y[] = {1.0, 1.0};
    const double vx[] = {3.0, 0.0}, vy[] = {4.0, -1.0};
    // 2 * 25 / 2 + 3 * 1 / 2 - 2 * 3 / sqrt(16 + 9)
    EXPECT_DOUBLE_EQ(systemEnergy(2, mass, x, y, vx, vy, 9.0), 25.0 + 1.5 - 1.2);
}

}  // namespace
}  // namespace orbyx
