#include "platform/worker_thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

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

}  // namespace

void setCurrentThreadPriority(ThreadPriority priority) {
    applyPriority(static_cast<int>(gettid()), priority);
}

WorkerThread::WorkerThread(std::string name, Body body)
    : name_(std::move(name)), body_(std::move(body)) {}

WorkerThread::~WorkerThread() { join(); }

void WorkerThread::setPriority(ThreadPriority priority) {
    priority_.store(priority);
    if (const int id = threadId_.load(); id != 0 && !finished_.load()) {
        applyPriority(id, priority);
    }
}

void WorkerThread::pause() {
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void WorkerThread::resume() {
    bool startNow = false;
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
        if (!started_) {
            started_ = true;
            startNow = true;
        }
    }
    if (startNow) {
        thread_ = std::thread([this] { run(); });
    } else {
        resumed_.notify_all();
    }
}

void WorkerThread::join() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

bool WorkerThread::hasStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

bool WorkerThread::hasFinished() const { return finished_.load(); }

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
    if (!paused_) {
        return;
    }
    held_ = true;
    resumed_.wait(lock, [this] { return !paused_; });
    held_ = false;
}

void WorkerThread::run() {
    threadId_.store(static_cast<int>(gettid()));
    pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
    applyPriority(threadId_.load(), priority_.load());
    body_(*this);
    finished_.store(true);
}

}  // namespace orbyx
