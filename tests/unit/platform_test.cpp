#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/auto_reset_event.h"
#include "platform/frame_pacer.h"
#include "platform/scripted_dialogs.h"
#include "platform/sync_call.h"
#include "platform/worker_thread.h"
#include "support/polling.h"
#include "support/thread_launchers.h"

namespace orbyx {
namespace {

using namespace std::chrono_literals;

using orbyx::testing::eventually;

TEST(AutoResetEventTest, EachWaitConsumesOneSetAndSetsDoNotAccumulate) {
    AutoResetEvent taken(true);
    EXPECT_TRUE(taken.waitFor(0ms));
    EXPECT_FALSE(taken.waitFor(10ms));

    AutoResetEvent ready(false);
    EXPECT_FALSE(ready.waitFor(10ms));
    ready.set();
    ready.set();
    EXPECT_TRUE(ready.waitFor(0ms));
    EXPECT_FALSE(ready.waitFor(10ms));
}

TEST(AutoResetEventTest, SetWakesAWaiterOnAnotherThread) {
    AutoResetEvent event(false);
    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        event.wait();
        woke = true;
    });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(woke);
    event.set();
    waiter.join();
    EXPECT_TRUE(woke);
}

// Each wait after the first ends no earlier than one interval after the previous draw time,
// and the draw times keep to the rate's cadence.
TEST(FramePacerTest, WaitsSpaceTheDrawsByTheRatesInterval) {
    FramePacer pacer;
    const auto start = FramePacer::Clock::now();
    ASSERT_TRUE(pacer.waitForNextDraw(20));  // the first draw does not wait
    for (int draw = 1; draw <= 5; ++draw) {
        ASSERT_TRUE(pacer.waitForNextDraw(20));
        EXPECT_GE(FramePacer::Clock::now() - start, draw * 50ms) << draw;
    }
}

// A rate of 0 (or less) sets no limit: a thousand waits in a row take less time than one
// interval of the lowest rate.
TEST(FramePacerTest, RateZeroOrLessNeverWaits) {
    for (const int rate : {0, -5}) {
        FramePacer pacer;
        const auto start = FramePacer::Clock::now();
        for (int draw = 0; draw < 1000; ++draw) {
            ASSERT_TRUE(pacer.waitForNextDraw(rate));
        }
        EXPECT_LT(FramePacer::Clock::now() - start, 1s) << rate;
    }
}

// A draw that comes late (after a slow draw or a pause) goes at once, and the next one waits a
// whole interval after it: the pacer never makes up for lost time with a burst.
TEST(FramePacerTest, ALateDrawIsNoCreditForTheNextOne) {
    FramePacer pacer;
    ASSERT_TRUE(pacer.waitForNextDraw(10));
    std::this_thread::sleep_for(150ms);
    const auto late = FramePacer::Clock::now();
    ASSERT_TRUE(pacer.waitForNextDraw(10));
    ASSERT_TRUE(pacer.waitForNextDraw(10));
    EXPECT_GE(FramePacer::Clock::now() - late, 100ms) << "the gap is no credit for later draws";
}

// Cancelling ends a sleeping wait on another thread and makes every later wait return at once.
TEST(FramePacerTest, CancelEndsASleepingWaitAndEveryLaterOne) {
    FramePacer pacer;
    std::atomic<bool> firstDone{false};
    std::atomic<bool> secondResult{true};
    FramePacer::Clock::duration slept{};
    std::thread drawer([&] {
        pacer.waitForNextDraw(1);
        firstDone = true;
        const auto before = FramePacer::Clock::now();
        secondResult = pacer.waitForNextDraw(1);  // would sleep for a second
        slept = FramePacer::Clock::now() - before;
    });
    ASSERT_TRUE(eventually([&] { return firstDone.load(); }));
    std::this_thread::sleep_for(50ms);
    pacer.cancel();
    drawer.join();
    EXPECT_FALSE(secondResult);
    EXPECT_LT(slept, 1s);

    const auto start = FramePacer::Clock::now();
    for (int draw = 0; draw < 10; ++draw) {
        EXPECT_FALSE(pacer.waitForNextDraw(1));
    }
    EXPECT_LT(FramePacer::Clock::now() - start, 1s);
}

TEST(WorkerThreadTest, DoesNotRunUntilResumed) {
    std::atomic<int> runs{0};
    WorkerThread worker("test", [&](WorkerThread&) { ++runs; });
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(worker.hasStarted());
    worker.resume();
    worker.join();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(worker.hasFinished());
}

TEST(WorkerThreadTest, PauseHoldsAtThePausePointAndOneResumeLiftsRepeatedPauses) {
    std::atomic<int> iterations{0};
    std::atomic<bool> stop{false};
    WorkerThread worker("test", [&](WorkerThread& self) {
        while (!stop) {
            self.pausePoint();
            ++iterations;
            std::this_thread::sleep_for(1ms);
        }
    });
    worker.setPriority(ThreadPriority::BelowNormal);
    worker.resume();
    ASSERT_TRUE(eventually([&] { return iterations > 3; }));

    worker.pause();
    worker.pause();
    ASSERT_TRUE(eventually([&] { return worker.heldAtPausePoint(); }));
    const int held = iterations;
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(iterations, held);

    worker.resume();
    ASSERT_TRUE(eventually([&] { return iterations > held + 3; }));
    EXPECT_FALSE(worker.heldAtPausePoint());

    stop = true;
    worker.join();
}

TEST(WorkerThreadTest, ThreadPausedBeforeItStartsHoldsAtItsFirstPausePoint) {
    std::atomic<int> passes{0};
    WorkerThread worker("test", [&](WorkerThread& self) {
        ++passes;
        self.pausePoint();
        ++passes;
    });
    worker.resume();
    worker.join();
    EXPECT_EQ(passes, 2);
}

TEST(WorkerThreadTest, AThreadNeverResumedEndsWithoutRunningItsBody) {
    std::atomic<int> runs{0};
    {
        WorkerThread worker("test", [&](WorkerThread&) { ++runs; });
        EXPECT_TRUE(worker.created());
        worker.join();  // returns at once: nothing was started
        EXPECT_FALSE(worker.hasFinished());
    }
    EXPECT_EQ(runs, 0);
}

// The system thread exists from the creation: a priority given before the first resume
// reaches it, and the body runs with it.
TEST(WorkerThreadTest, APriorityGivenBeforeTheStartIsTheBodysPriority) {
    std::atomic<int> nice{-100};
    WorkerThread worker("test", [&](WorkerThread&) { nice = getpriority(PRIO_PROCESS, 0); });
    worker.setPriority(ThreadPriority::BelowNormal);
    worker.resume();
    worker.join();
    EXPECT_EQ(nice, 2);
}

TEST(WorkerThreadTest, AThreadTheSystemRefusesNeverRunsAndEveryCallReturns) {
    const testing::RefusedThreads refused("refused");
    std::atomic<int> runs{0};
    WorkerThread worker("refused", [&](WorkerThread&) { ++runs; });
    EXPECT_FALSE(worker.created());
    worker.setPriority(ThreadPriority::BelowNormal);
    worker.resume();
    worker.pause();
    worker.resume();
    worker.join();
    EXPECT_FALSE(worker.hasStarted());
    EXPECT_FALSE(worker.hasFinished());
    EXPECT_EQ(runs, 0);

    WorkerThread other("other", [&](WorkerThread&) { ++runs; });
    EXPECT_TRUE(other.created());
    other.resume();
    other.join();
    EXPECT_EQ(runs, 1);
}

// An owner thread with its own task queue, standing in for a window's event loop.
class OwnerThread {
public:
    OwnerThread() : thread_([this] { loop(); }) {}
    ~OwnerThread() {
        run([this] { quit_ = true; });
        thread_.join();
    }
    void post(std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
        }
        changed_.notify_one();
    }
    // Runs a task on the owner thread and waits for it.
    void run(std::function<void()> task) {
        std::promise<void> done;
        post([&] {
            task();
            done.set_value();
        });
        done.get_future().wait();
    }
    std::thread::id id() const { return thread_.get_id(); }

private:
    void loop() {
        while (!quit_) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return !queue_.empty(); });
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    bool quit_ = false;
    std::thread thread_;
};

TEST(SyncCallGateTest, CallRunsTheHandlerOnTheOwnerThreadBeforeReturning) {
    OwnerThread owner;
    SyncCallGate gate([&](SyncCallGate::Task task) { owner.post(std::move(task)); });
    std::thread::id ranOn;
    EXPECT_TRUE(gate.call([&] { ranOn = std::this_thread::get_id(); }));
    EXPECT_EQ(ranOn, owner.id());
}

TEST(SyncCallGateTest, AbandonReleasesABlockedCallerWhileTheOwnerJoinsIt) {
    // The owner is busy joining the worker (as a window does in its destruction): the
    // worker's pending call must be answered without the owner running anything.
    std::deque<SyncCallGate::Task> neverRun;
    std::mutex queueMutex;
    SyncCallGate gate([&](SyncCallGate::Task task) {
        std::lock_guard lock(queueMutex);
        neverRun.push_back(std::move(task));
    });
    std::atomic<bool> handlerRan{false};
    std::atomic<int> result{-1};
    std::thread worker([&] { result = gate.call([&] { handlerRan = true; }) ? 1 : 0; });
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(queueMutex);
        return !neverRun.empty();
    }));
    gate.abandon();
    worker.join();
    EXPECT_EQ(result, 0);

    // The queued task runs late, after the abandon, and must not call the handler.
    neverRun.front()();
    EXPECT_FALSE(handlerRan);
    EXPECT_FALSE(gate.call([&] { handlerRan = true; }));
    EXPECT_FALSE(handlerRan);
}

TEST(SyncCallGateTest, TaskPostedBeforeTheGateIsDestroyedIsHarmlessAfterwards) {
    std::mutex lateMutex;
    SyncCallGate::Task late;
    std::atomic<bool> handlerRan{false};
    {
        SyncCallGate gate([&](SyncCallGate::Task task) {
            std::lock_guard lock(lateMutex);
            late = std::move(task);
        });
        std::thread worker([&] { gate.call([&] { handlerRan = true; }); });
        ASSERT_TRUE(eventually([&] {
            std::lock_guard lock(lateMutex);
            return static_cast<bool>(late);
        }));
        gate.abandon();
        worker.join();
    }
    late();
    EXPECT_FALSE(handlerRan);
}

TEST(ScriptedDialogsTest, RecordsMessagesAndAnswersFromTheScript) {
    ScopedScriptedDialogs scripted;
    scripted.dialogs.queueAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(dialogs().messageBox("first", "Confirm", MessageButtons::OkCancel),
              MessageAnswer::Cancel);
    EXPECT_EQ(dialogs().messageBox("second", "", MessageButtons::Ok), MessageAnswer::Ok);
    ASSERT_EQ(scripted.dialogs.messages().size(), 2u);
    EXPECT_EQ(scripted.dialogs.messages()[0].caption, "Confirm");

    scripted.dialogs.queueFileChoice("/tmp/a.orx");
    EXPECT_EQ(dialogs().openFile({"Open a File", "", "", "orx", ""}), "/tmp/a.orx");
    EXPECT_FALSE(dialogs().saveFile({"Save File As", "", "", "orx", ""}).has_value());
}

}  // namespace
}  // namespace orbyx
