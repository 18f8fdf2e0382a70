#include "platform/sync_call.h"

namespace orbyx {

namespace {
struct Request {
    bool done = false;
};
}  // namespace

SyncCallGate::SyncCallGate(Poster post)
    : post_(std::move(post)), state_(std::make_shared<State>()) {}

SyncCallGate::~SyncCallGate() { abandon(); }

bool SyncCallGate::call(Task handler) {
    auto state = state_;
    auto request = std::make_shared<Request>();
    {
        std::lock_guard lock(state->mutex);
        if (state->abandoned) {
            return false;
        }
    }
    post_([state, request, handler = std::move(handler)] {
        {
            std::lock_guard lock(state->mutex);
            if (state->abandoned) {
                return;
            }
        }
        // The owner runs the handler on its own thread; abandon() is called on that same
        // thread, so it cannot happen while the handler runs.
        handler();
        {
            std::lock_guard lock(state->mutex);
            request->done = true;
        }
        state->answered.notify_all();
    });
    std::unique_lock lock(state->mutex);
    state->answered.wait(lock, [&] { return request->done || state->abandoned; });
    return request->done;
}

void SyncCallGate::abandon() {
    {
        std::lock_guard lock(state_->mutex);
        state_->abandoned = true;
    }
    state_->answered.notify_all();
}

bool SyncCallGate::abandoned() const {
    std::lock_guard lock(state_->mutex);
    return state_->abandoned;
}

}  // namespace orbyx
