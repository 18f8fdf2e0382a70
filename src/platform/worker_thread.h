#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace orbyx {

enum class ThreadPriority { BelowNormal, Normal, AboveNormal };

// Sets the calling thread's scheduling priority, best effort: lowering always works, a
// refused raise is ignored.
void setCurrentThreadPriority(ThreadPriority priority);

// A worker thread that is created without running. resume() starts it the first time and
// afterwards lifts a pause; pause() holds it at the next pausePoint() its body reaches, so
// it never stops anywhere else. Repeated pauses are lifted by one resume.
class WorkerThread {
public:
    using Body = std::function<void(WorkerThread& self)>;

    WorkerThread(std::string name, Body body);
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // Joins a started thread; its body must end by itself (callers make it end first).
    ~WorkerThread();

    void setPriority(ThreadPriority priority);
    void pause();
    void resume();
    void join();

    bool hasStarted() const;
    bool hasFinished() const;
    bool pauseRequested() const;
    // True while the body is blocked inside pausePoint().
    bool heldAtPausePoint() const;

    // Called by the body on its own thread: blocks while a pause is requested.
    void pausePoint();

private:
    void run();

    std::string name_;
    Body body_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable resumed_;
    bool started_ = false;
    // Written under mutex_, so that a waiting pause point sees the change; read without the
    // lock first, so that pausePoint() costs one load while no pause is requested.
    std::atomic<bool> paused_{false};
    bool held_ = false;
    std::atomic<bool> finished_{false};
    std::atomic<int> threadId_{0};
    std::atomic<ThreadPriority> priority_{ThreadPriority::Normal};
};

}  // namespace orbyx
