#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace orbyx {

// A fixed set of worker threads that run, together with the calling thread, the numbered
// blocks of one job at a time. The workers are started once; after a job they spin for a
// while (blockPoolSpinLimit) watching for the next one and then sleep until it comes, so a
// stream of short jobs is handed over without a system call.
//
// Which thread runs which block, and in what order, is not fixed. A job whose result must not
// depend on the number of threads writes one result per block and combines them in block
// order after run() returns.
class BlockPool {
public:
    // Starts threadCount - 1 workers, or as many as the system grants.
    explicit BlockPool(int threadCount);
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;
    // Ends and joins the workers.
    ~BlockPool();

    // Threads that run blocks, the caller included.
    int threadCount() const { return static_cast<int>(workers_.size()) + 1; }

    // Runs job(block) for every block in [0, blockCount) and returns when all have run. Jobs
    // come from one thread, one at a time; job must not throw.
    template <typename Job>
    void run(int blockCount, Job& job) {
        runBlocks(
            blockCount, [](void* j, int block) { (*static_cast<Job*>(j))(block); }, &job);
    }

private:
    using BlockFunction = void (*)(void* job, int block);

    void runBlocks(int blockCount, BlockFunction function, void* job);
    // Claims the next block of the current job and runs it; false when none is left.
    bool runNextBlock();
    bool hasUnclaimedBlock() const;
    void workerLoop();

    // The current job's block count in the high half and its next unclaimed block in the low
    // half, claimed by compare-and-swap. A claim that succeeds is of the job published last,
    // whose function_ and job_ stay as they are until all its blocks have finished.
    alignas(64) std::atomic<std::uint64_t> claims_{0};
    alignas(64) std::atomic<int> finishedBlocks_{0};
    BlockFunction function_ = nullptr;
    void* job_ = nullptr;

    // Sleeping workers, counted before their last look at claims_ (see AutoResetEvent).
    alignas(64) std::atomic<int> sleepers_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable workPublished_;
    std::vector<std::thread> workers_;
};

// How long an idle worker watches for the next job before it sleeps: far longer than the
// gap between two integration steps, short against a frame that waits to be drawn.
inline constexpr std::chrono::microseconds blockPoolSpinLimit{100};

// The threads a "Threads" setting asks for: the number itself, or one per available
// processor for 0 (and below).
int requestedThreadCount(int setting);

}  // namespace orbyx
