#include "platform/frame_pacer.h"

namespace orbyx {

bool FramePacer::waitForNextDraw(int rate) {
    std::unique_lock lock(mutex_);
    const Clock::time_point now = Clock::now();
    if (rate > 0 && previousDraw_ && !cancelled_) {
        const auto interval =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const Clock::time_point due = *previousDraw_ + interval;
        if (now < due) {
            cancelledChanged_.wait_until(lock, due, [this] { return cancelled_; });
            // The draw time is the due time, not the moment the sleep ended, so that waking
            // late does not lower the rate.
            previousDraw_ = due;
            return !cancelled_;
        }
    }
    previousDraw_ = now;
    return !cancelled_;
}

void FramePacer::cancel() {
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    cancelledChanged_.notify_all();
}

}  // namespace orbyx
