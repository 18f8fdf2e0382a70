#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace orbyx {

// A synchronous request from a worker thread to the thread that owns a window: call() hands
// the handler to the owner's event queue through `post` and blocks until the owner has run
// it. Once the owner has begun its destruction (abandon()), every pending and later call
// returns at once without running its handler, so the owner can join the worker without
// deadlock. Posted work may outlive the gate; it holds the shared state it needs.
class SyncCallGate {
public:
    using Task = std::function<void()>;
    using Poster = std::function<void(Task)>;

    explicit SyncCallGate(Poster post);
    SyncCallGate(const SyncCallGate&) = delete;
    SyncCallGate& operator=(const SyncCallGate&) = delete;
    ~SyncCallGate();

    // Worker side. Returns true when the handler ran, false when the call was abandoned.
    bool call(Task handler);

    // Owner side: answers every pending and later call without running its handler.
    void abandon();
    bool abandoned() const;

private:
    struct State {
        std::mutex mutex;
        std::condition_variable answered;
        bool abandoned = false;
    };
    Poster post_;
    std::shared_ptr<State> state_;
};

}  // namespace orbyx
