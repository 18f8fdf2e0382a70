/*
 * Runs a body on a system thread that is created at once but parked in run() until the first
 * resume() or the destructor wakes it. The condition variable resumed_ serves both waits, the one
 * before the body and the one in pausePoint(), with mutex_ guarding the flags they test. A
 * priority set before the thread runs is stored and applied when run() records the thread's id.
 */
#include "platform/worker_thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <system_error>

namespace orbyx {

namespace {

int niceValue(ThreadPriority priority) {
    switch (priority) {
        case ThreadPriority::BelowNormal:
            return 2;
        case ThreadPriority::AboveNormal:
            return -2;
        case ThreadPriority::Normal:
            break;
    }
    return 0;
}

void applyPriority(int threadId, ThreadPriority priority) {
    // On Linux the nice value is per thread; a raise without privilege fails and is ignored.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), niceValue(priority));
}

std::thread launchSystemThread(const std::string&, std::function<void()> entry) {
    return std::thread(std::move(entry));
}

std::atomic<ThreadLauncher> installedLauncher{nullptr};

}  // namespace

void setCurrentThreadPriority(ThreadPriority priority) {
    applyPriority(static_cast<int>(gettid()), priority);
}

ThreadLauncher setThreadLauncher(ThreadLauncher launcher) {
    return installedLauncher.exchange(launcher);
}

WorkerThread::WorkerThread(std::string name, Body body)
    : name_(std::move(name)), body_(std::move(body)) {
    const ThreadLauncher launcher = installedLauncher.load();
    try {
        thread_ = (launcher != nullptr ? launcher : launchSystemThread)(name_, [this] { run(); });
        created_ = true;
    } catch (const std::system_error&) {
        created_ = false;
    }
}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        // Only a thread still parked in run() is cancelled; a started one is left to finish its
        // body and is joined below.
        cancelled_ = !started_;
    }
    resumed_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void WorkerThread::setPriority(ThreadPriority priority) {
    std::lock_guard lock(mutex_);
    priority_ = priority;
    if (threadId_ != 0) {
        applyPriority(threadId_, priority);
    }
}

void WorkerThread::pause() {
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void WorkerThread::resume() {
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
        // Stays false when the system refused the thread; once true, later resumes leave it true.
        started_ = started_ || created_;
    }
    resumed_.notify_all();
}

void WorkerThread::join() {
    // A thread never resumed is still parked in run(), so joining it here could wait forever.
    if (hasStarted() && thread_.joinable()) {
        thread_.join();
    }
}

bool WorkerThread::hasStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

bool WorkerThread::hasFinished() const {
    return finished_.load();
}

bool WorkerThread::pauseRequested() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

bool WorkerThread::heldAtPausePoint() const {
    std::lock_guard lock(mutex_);
    return held_;
}

void WorkerThread::pausePoint() {
    if (!paused_.load()) {
        return;
    }
    std::unique_lock lock(mutex_);
    // Tested again because resume() may have cleared the flag between the unlocked load and the
    // lock.
    if (!paused_) {
        return;
    }
    held_ = true;
    // The wait releases mutex_, which lets heldAtPausePoint() see held_ and resume() clear
    // paused_.
    resumed_.wait(lock, [this] { return !paused_; });
    held_ = false;
}

void WorkerThread::run() {
    // Linux rejects thread names longer than 15 characters plus the terminator, so a longer name
    // is cut to fit.
    pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
    {
        std::unique_lock lock(mutex_);
        threadId_ = static_cast<int>(gettid());
        applyPriority(threadId_, priority_);
        resumed_.wait(lock, [this] { return started_ || cancelled_; });
        if (!started_) {
            threadId_ = 0;
            return;
        }
    }
    body_(*this);
    {
        std::lock_guard lock(mutex_);
        threadId_ = 0;
    }
    // Reached only after the body has returned; a cancelled thread leaves hasFinished() false.
    finished_.store(true);
}

}  // namespace orbyx
