#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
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
    // The largest job object run() takes: it is copied onto the cache line that each worker
    // watches, so that it reaches the worker together with the news of the job.
    static constexpr std::size_t maxJobSize = 48;
    // The most blocks a job is shared out in; a job with more runs on the caller alone.
    static constexpr int maxSharedBlocks = (1 << 20) - 1;

    // Plans for threadCount threads and starts threadCount - 1 workers, or as many as the
    // system grants.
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
    void run(int blockCount, const Job& job) {
        static_assert(std::is_trivially_copyable_v<Job> && sizeof(Job) <= maxJobSize &&
                          alignof(Job) <= alignof(std::uint64_t),
                      "a job is copied to the workers whole");
        runBlocks(
            blockCount, [](const void* j, int block) { (*static_cast<const Job*>(j))(block); },
            &job, sizeof(Job));
    }

private:
    using BlockFunction = void (*)(const void* job, int block);

    // A job's blocks are cut into one share of consecutive blocks per planned thread, and
    // thread t owns share t. Each share has three cache lines, so that no two threads write
    // the same line in the common case:
    // - published: the number of the job (from 1) that the caller last handed to the owner,
    //   above blockBits, and its block count below; the owner spins on it. The job itself
    //   travels on the same line;
    // - claimedBy: the job that last claimed the share, by compare-and-swap: the owner, or
    //   the caller when the owner has not claimed it after a short wait (it sleeps, or has
    //   not been scheduled);
    // - finishedBy: the job that last finished it; the caller waits for it.
    struct ShareState {
        alignas(64) std::atomic<std::uint64_t> published{0};
        BlockFunction function = nullptr;
        alignas(std::uint64_t) unsigned char job[maxJobSize] = {};
        alignas(64) std::atomic<std::uint64_t> claimedBy{0};
        alignas(64) std::atomic<std::uint64_t> finishedBy{0};
    };

    void runBlocks(int blockCount, BlockFunction function, const void* job, std::size_t jobSize);
    // Claims share `share` for job number `number`; false when another thread has.
    bool claimShare(std::uint64_t number, int share);
    // Runs the blocks of a claimed share with the job object `job` and marks it finished.
    void runShare(std::uint64_t number, int blockCount, int share, BlockFunction function,
                  const void* job);
    // Wakes the workers that sleep; certain: also one that began to sleep just now.
    void wakeSleepers(bool certain);
    // Waits on the caller's side until every worker's share has finished, taking those that
    // no worker has claimed after a short wait.
    void finishShares(std::uint64_t number, int blockCount, BlockFunction function,
                      const void* job);
    void workerLoop(int thread);

    std::uint64_t lastJob_ = 0;  // the caller's own count
    int plannedThreads_ = 1;
    std::unique_ptr<ShareState[]> shares_;

    // Sleeping workers. A worker counts itself before its last look at its published word,
    // and the caller reads the count, with a read-modify-write, after it has published, so
    // either the worker sees the job or the caller sees the sleeper and wakes it under mutex_.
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
