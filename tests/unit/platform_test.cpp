#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/auto_reset_event.h"
#include "platform/block_pool.h"
#include "platform/frame_pacer.h"
#include "platform/scripted_dialogs.h"
#include "platform/spin_wait.h"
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

TEST(AutoResetEventTest, SetBeforeTheWaitIsTakenWithoutBlocking) {
    AutoResetEvent event(false);
    event.set();
    event.wait();
    EXPECT_FALSE(event.waitFor(0ms));
}

// Two sets before a waiter arrives wake it once; its second wait sleeps until the next set.
TEST(AutoResetEventTest, TwoSetsBeforeTheWaitsWakeOneWait) {
    AutoResetEvent event(false);
    event.set();
    event.set();
    std::atomic<int> wakes{0};
    std::thread waiter([&] {
        event.wait();
        ++wakes;
        event.wait();
        ++wakes;
    });
    ASSERT_TRUE(eventually([&] { return wakes == 1; }));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(wakes, 1);
    event.set();
    waiter.join();
    EXPECT_EQ(wakes, 2);
}

// The waits outlast their spin by far, so they sleep and are woken by the set.
TEST(AutoResetEventTest, WaitsThatSleptAfterSpinningAreWokenBySet) {
    AutoResetEvent event(false);
    std::promise<bool> timedResult;
    std::thread timedWaiter([&] { timedResult.set_value(event.waitFor(60s)); });
    std::this_thread::sleep_for(30ms);
    const auto setAt = std::chrono::steady_clock::now();
    event.set();
    EXPECT_TRUE(timedResult.get_future().get());
    EXPECT_LT(std::chrono::steady_clock::now() - setAt, 30s);
    timedWaiter.join();

    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        event.wait();
        woke = true;
    });
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(woke);
    event.set();
    waiter.join();
    EXPECT_TRUE(woke);
}

// With two sleeping waiters each set wakes exactly one of them.
TEST(AutoResetEventTest, EachSetWakesOneOfSeveralSleepingWaiters) {
    AutoResetEvent event(false);
    std::atomic<int> wakes{0};
    std::thread first([&] {
        event.wait();
        ++wakes;
    });
    std::thread second([&] {
        event.wait();
        ++wakes;
    });
    std::this_thread::sleep_for(30ms);
    event.set();
    ASSERT_TRUE(eventually([&] { return wakes == 1; }));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(wakes, 1);
    event.set();
    first.join();
    second.join();
    EXPECT_EQ(wakes, 2);
}

// Two threads hand a turn back and forth as the frame handshake does, sometimes while the
// other spins and sometimes after it has gone to sleep: every hand-over arrives, in order,
// and the data written before a set is seen after the wait.
TEST(AutoResetEventTest, HandshakeHandsOverEveryTurnInOrder) {
    AutoResetEvent taken(true);
    AutoResetEvent ready(false);
    constexpr int turns = 3000;
    int published = -1;  // written before ready.set(), read after ready.wait()
    std::vector<int> seen;
    seen.reserve(turns);
    std::thread consumer([&] {
        for (int turn = 0; turn < turns; ++turn) {
            ready.wait();
            seen.push_back(published);
            taken.set();
            if (turn % 500 == 0) {
                std::this_thread::sleep_for(2ms);
            }
        }
    });
    for (int turn = 0; turn < turns; ++turn) {
        taken.wait();
        published = turn;
        ready.set();
        if (turn % 700 == 0) {
            std::this_thread::sleep_for(2ms);
        }
    }
    consumer.join();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(turns));
    for (int turn = 0; turn < turns; ++turn) {
        ASSERT_EQ(seen[turn], turn);
    }
}

TEST(BlockPoolTest, EveryBlockOfEveryJobRunsExactlyOnce) {
    for (const int threads : {1, 2, 8}) {
        BlockPool pool(threads);
        EXPECT_GE(pool.threadCount(), 1);
        EXPECT_LE(pool.threadCount(), threads);
        std::vector<std::atomic<int>> runs(64);
        for (int job = 0; job < 400; ++job) {
            const int blocks = job % 65;
            for (auto& count : runs) {
                count = 0;
            }
            auto countRun = [&](int block) { runs[block].fetch_add(1); };
            pool.run(blocks, countRun);
            for (int block = 0; block < 64; ++block) {
                ASSERT_EQ(runs[block], block < blocks ? 1 : 0)
                    << threads << " threads, job " << job << ", block " << block;
            }
            if (job % 100 == 0) {
                std::this_thread::sleep_for(5ms);  // the workers go to sleep
            }
        }
    }
}

// A job of more blocks than a pool shares out runs whole on the caller.
TEST(BlockPoolTest, JobBeyondTheSharedBlockCountRunsEveryBlockOnce) {
    BlockPool pool(4);
    const int blocks = BlockPool::maxSharedBlocks + 3;
    std::vector<unsigned char> runs(static_cast<std::size_t>(blocks));
    auto countRun = [&runs](int block) { ++runs[static_cast<std::size_t>(block)]; };
    pool.run(blocks, countRun);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), blocks);
}

// Each of the two blocks waits until the other has started, which only works when a worker
// takes one of them while the caller runs the other, also after the worker has slept.
TEST(BlockPoolTest, WorkersRunBlocksAlongsideTheCaller) {
    BlockPool pool(2);
    ASSERT_EQ(pool.threadCount(), 2);
    for (int job = 0; job < 3; ++job) {
        std::atomic<int> started{0};
        std::atomic<bool> metTheOther{true};
        auto awaitEachOther = [&](int) {
            started.fetch_add(1);
            if (!eventually([&] { return started == 2; })) {
                metTheOther = false;
            }
        };
        pool.run(2, awaitEachOther);
        EXPECT_TRUE(metTheOther) << "job " << job;
        std::this_thread::sleep_for(20ms);
    }
}

TEST(BlockPoolTest, ZeroThreadsMeansOnePerAvailableProcessor) {
    EXPECT_EQ(requestedThreadCount(0), availableProcessors());
    EXPECT_EQ(requestedThreadCount(-3), availableProcessors());
    EXPECT_EQ(requestedThreadCount(3), 3);
    EXPECT_GE(availableProcessors(), 1);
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
