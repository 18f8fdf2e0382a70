/*
 * Keeps one status line on standard error rewritten in place. The constructor settles once whether
 * the line may appear at all, update() drops calls that come too early or too close together, and
 * the destructor wipes the line if one was drawn.
 */
#include "headless/progress_line.h"

#include <unistd.h>

#include <string>

#include "platform/message.h"

namespace orbyx {

namespace {
constexpr auto quietPeriod = std::chrono::seconds(1);
constexpr auto updatePeriod = std::chrono::milliseconds(250);
}  // namespace

ProgressLine::ProgressLine(std::FILE* rows)
    : terminal_(isatty(STDERR_FILENO) == 1 && isatty(fileno(rows)) != 1), started_(Clock::now()) {}

ProgressLine::~ProgressLine() {
    if (shown_) {
        std::fputs("\r\033[K", stderr);
    }
}

void ProgressLine::update(int done, int total) {
    if (!terminal_) {
        return;
    }
    const auto now = Clock::now();
    if (now - started_ < quietPeriod || (shown_ && now - lastShown_ < updatePeriod)) {
        return;
    }
    // 100LL makes the product 64-bit, so a large frame count cannot overflow int; 1 of 3 gives 33,
    // rounded down.
    const int percent = total > 0 ? static_cast<int>(100LL * done / total) : 100;
    std::fprintf(
        stderr, "\rorbyx: %s",
        messageText({ORBYX_TRANSLATABLE("orbyx", "frame %1 of %2 (%3%)"),
                     {std::to_string(done), std::to_string(total), std::to_string(percent)}})
            .c_str());
    std::fflush(stderr);
    shown_ = true;
    lastShown_ = now;
}

}  // namespace orbyx
