#pragma once

#include <chrono>
#include <cstdio>

namespace orbyx {

// A one-line progress report on standard error for long runs: silent unless standard error
// is a terminal and the run has lasted more than a second, then updated a few times a second
// and erased when the run ends. Also silent when the rows go to a terminal themselves, where
// the line would be mixed into them.
class ProgressLine {
public:
    explicit ProgressLine(std::FILE* rows);
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    ~ProgressLine();

    void update(int done, int total);

private:
    using Clock = std::chrono::steady_clock;
    bool terminal_;
    bool shown_ = false;
    Clock::time_point started_;
    Clock::time_point lastShown_;
};

}  // namespace orbyx
