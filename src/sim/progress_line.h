#pragma once

#include <chrono>

namespace orbyx {

// A one-line progress report on standard error for long runs: silent unless standard error
// is a terminal and the run has lasted more than a second, then updated a few times a second
// and erased when the run ends.
class ProgressLine {
public:
    ProgressLine();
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
