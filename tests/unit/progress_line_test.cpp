/*
 * Sends a ProgressLine through a run of just over a second and compares the exact bytes that
 * reached the terminal. reportLongRun makes two updates, destroys the line and then reads the
 * other end of the pseudo-terminal. The tests differ in where the rows go: to a temporary file,
 * which lets the line show, or to the same terminal, which keeps it silent.
 */
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "headless/progress_line.h"

namespace orbyx {
namespace {

// Standard error goes to a pseudo-terminal for the test's lifetime; what reaches the
// terminal can be read back.
class ProgressLineTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&controller_, &terminal_, nullptr, nullptr, nullptr), 0);
        // Without this, the last read in shownOnTerminal would block, because the terminal end
        // stays open.
        fcntl(controller_, F_SETFL, O_NONBLOCK);
        // dup2 replaces descriptor 2, so this copy is what TearDown restores.
        savedStderr_ = dup(STDERR_FILENO);
        dup2(terminal_, STDERR_FILENO);
    }

    void TearDown() override {
        dup2(savedStderr_, STDERR_FILENO);
        close(savedStderr_);
        close(terminal_);
        close(controller_);
    }

    std::string shownOnTerminal() const {
        std::string shown;
        char buffer[256];
        for (ssize_t n; (n = read(controller_, buffer, sizeof buffer)) > 0;) {
            shown.append(buffer, static_cast<std::size_t>(n));
        }
        return shown;
    }

    // Reports a long run to the line and returns what the terminal showed, erasure included.
    std::string reportLongRun(std::FILE* rows) const {
        {
            // The inner block destroys the line before the terminal is read.
            ProgressLine progress(rows);
            progress.update(1, 4);
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            progress.update(2, 4);
        }
        return shownOnTerminal();
    }

    int controller_ = -1;
    int terminal_ = -1;
    int savedStderr_ = -1;
};

TEST_F(ProgressLineTest, ALongRunShowsItsFrameAndErasesTheLineAtTheEnd) {
    std::FILE* rows = std::tmpfile();
    ASSERT_NE(rows, nullptr);
    const std::string shown = reportLongRun(rows);
    std::fclose(rows);
    EXPECT_EQ(shown, "\rorbyx: frame 2 of 4 (50%)\r\033[K");
}

TEST_F(ProgressLineTest, RowsGoingToATerminalKeepTheLineOff) {
    // fclose closes the duplicate and leaves terminal_ open for TearDown.
    std::FILE* rows = fdopen(dup(terminal_), "w");
    ASSERT_NE(rows, nullptr);
    const std::string shown = reportLongRun(rows);
    std::fclose(rows);
    EXPECT_EQ(shown, "");
}

}  // namespace
}  // namespace orbyx
