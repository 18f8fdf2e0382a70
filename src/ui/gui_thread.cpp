#include "ui/gui_thread.h"

#include <QCoreApplication>
#include <deque>
#include <mutex>

namespace orbyx {

namespace {

// Qt's event queue synchronises through locks inside Qt that ThreadSanitizer cannot see. The
// tasks therefore wait in a queue of our own, and each wake-up is posted while that queue's
// lock is held, so the handover from the posting thread is visible to the sanitizer too.
std::mutex pendingMutex;
std::deque<SyncCallGate::Task> pendingTasks;

void runNextPendingTask() {
    SyncCallGate::Task task;
    {
        std::lock_guard lock(pendingMutex);
        if (pendingTasks.empty()) {
            return;
        }
        task = std::move(pendingTasks.front());
        pendingTasks.pop_front();
    }
    task();
}

}  // namespace

SyncCallGate::Poster guiThreadPoster() {
    return [](SyncCallGate::Task task) {
        std::lock_guard lock(pendingMutex);
        pendingTasks.push_back(std::move(task));
        // A wake-up without captures: Qt stores nothing that the GUI thread reads unlocked.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { runNextPendingTask(); }, Qt::QueuedConnection);
    };
}

}  // namespace orbyx
