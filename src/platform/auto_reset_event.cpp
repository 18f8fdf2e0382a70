/*
 * Waiters poll tryTake() without the lock at first, then hand the same test to the condition
 * variable as its predicate, so a spurious wake-up ends no wait. wait() and waitFor() differ only
 * in the sleep they pass to spinThenSleep().
 */
#include "platform/auto_reset_event.h"

#include <algorithm>

#include "platform/spin_wait.h"

namespace orbyx {

bool AutoResetEvent::tryTake() {
    // The plain load keeps a spinning waiter from writing; the exchange then lets one of several
    // waiters win.
    return set_.load() && set_.exchange(false);
}

template <typename Sleep>
bool AutoResetEvent::spinThenSleep(std::chrono::nanoseconds spin, Sleep sleep) {
    const auto taken = [this] { return tryTake(); };
    if (spinUntil(taken, spin)) {
        return true;
    }
    std::unique_lock lock(mutex_);
    sleepers_.fetch_add(1);
    const bool result = sleep(lock, taken);
    sleepers_.fetch_sub(1);
    return result;
}

void AutoResetEvent::set() {
    set_.store(true);
    if (sleepers_.load() > 0) {
        // A counted sleeper holds mutex_ until it blocks in changed_, so once the lock is had
        // the notification cannot be lost.
        { std::lock_guard lock(mutex_); }
        changed_.notify_one();
    }
}

void AutoResetEvent::wait() {
    spinThenSleep(eventSpinLimit, [this](std::unique_lock<std::mutex>& lock, auto taken) {
        changed_.wait(lock, taken);
        return true;
    });
}

bool AutoResetEvent::waitFor(std::chrono::milliseconds timeout) {
    // Fixed before the spin, so that time spent spinning counts against the timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    return spinThenSleep(std::min<std::chrono::nanoseconds>(eventSpinLimit, timeout),
                         [this, deadline](std::unique_lock<std::mutex>& lock, auto taken) {
                             return changed_.wait_until(lock, deadline, taken);
                         });
}

}  // namespace orbyx
