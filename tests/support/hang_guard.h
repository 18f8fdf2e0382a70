#pragma once

#include <signal.h>
#include <unistd.h>

namespace orbyx::testing {

// Ends the test process with a message when the guarded calls, which must never block, still
// run after `seconds`: a hang fails the test at once instead of holding CI until its time-out.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds) {
        previous_ = ::signal(SIGALRM, [](int) {
            constexpr char message[] = "\nA call that must not block was still running: hung.\n";
            [[maybe_unused]] const ssize_t ignored = ::write(2, message, sizeof message - 1);
            ::_exit(1);
        });
        ::alarm(seconds);
    }
    ~HangGuard() {
        ::alarm(0);
        ::signal(SIGALRM, previous_);
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    void (*previous_)(int) = SIG_DFL;
};

}  // namespace orbyx::testing
