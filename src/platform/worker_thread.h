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

// Starts the system thread of every WorkerThread, named `name`, running `entry`. The system
// may refuse a thread, which a launcher reports by throwing std::system_error.
using ThreadLauncher = std::thread (*)(const std::string& name, std::function<void()> entry);
// Installs the launcher every WorkerThread created from then on uses (null: std::thread
// itself, the default) and returns the one it replaces. A replacement can refuse threads on
// purpose.
ThreadLauncher setThreadLauncher(ThreadLauncher launcher);

// A worker thread that is created without running: its system thread exists from the start
// (created() tells whether the system gave one) and runs the body only from the first
// resume(). Afterwards resume() lifts a pause; pause() holds the body at the next
// pausePoint() it reaches, so it never stops anywhere else. Repeated pauses are lifted by
// one resume.
class WorkerThread {
public:
    using Body = std::function<void(WorkerThread& self)>;

    WorkerThread(std::string name, Body body);
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;
    // Joins a started thread, whose body must end by itself (callers make it end first); a
    // thread that never started ends without running its body.
    ~WorkerThread();

    // False when the system refused the thread: resume() then does nothing and the body never
    // runs.
    bool created() const { return created_; }

    void setPriority(ThreadPriority priority);
    void pause();
    void resume();
    // Waits until a started thread has ended; returns at once for one that never started.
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
    mutable std::mutex mutex_;
    std::condition_variable resumed_;
    bool started_ = false;
    bool cancelled_ = false;  // the thread is to end without its body ever having run
    // Written under mutex_, so that a waiting pause point sees the change; read without the
    // lock first, so that pausePoint() costs one load while no pause is requested.
    std::atomic<bool> paused_{false};
    bool held_ = false;
    std::atomic<bool> finished_{false};
    // The system's id of the thread while it runs, 0 before and after; read and cleared under
    // mutex_, so a priority is never given to an id the system has handed to another thread.
    int threadId_ = 0;
    ThreadPriority priority_ = ThreadPriority::Normal;
    bool created_ = false;
    std::thread thread_;  // last: started once everything above is in place
};

}  // namespace orbyx
