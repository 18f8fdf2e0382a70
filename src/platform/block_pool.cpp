#include "platform/block_pool.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/spin_wait.h"

namespace orbyx {

namespace {

// ShareState::published: the job number above the block count.
constexpr int blockBits = 20;
static_assert(BlockPool::maxSharedBlocks < (1 << blockBits));
constexpr std::uint64_t publishedJob(std::uint64_t number, int blockCount) {
    return number << blockBits | static_cast<std::uint64_t>(blockCount);
}
constexpr std::uint64_t jobNumberOf(std::uint64_t published) {
    return published >> blockBits;
}
constexpr int blockCountOf(std::uint64_t published) {
    return static_cast<int>(published & ((std::uint64_t{1} << blockBits) - 1));
}

// Beyond this many threads a pool plans no more.
constexpr int maxThreads = 4096;

// Sweeps over the unfinished shares before the caller looks whether a worker has claimed them
// at all, and before it starts to give its processor away.
constexpr int sweepsBeforeTakingOver = 128;
constexpr int sweepsBeforeYielding = 4096;

}  // namespace

int requestedThreadCount(int setting) {
    return setting > 0 ? setting : availableProcessors();
}

BlockPool::BlockPool(int threadCount) : plannedThreads_(std::clamp(threadCount, 1, maxThreads)) {
    shares_ = std::make_unique<ShareState[]>(static_cast<std::size_t>(plannedThreads_));
    for (int thread = 1; thread < plannedThreads_; ++thread) {
        try {
            workers_.emplace_back([this, thread] { workerLoop(thread); });
        } catch (const std::system_error&) {
            break;  // the caller takes the shares of the workers that are missing
        }
    }
}

BlockPool::~BlockPool() {
    stopping_.store(true);
    { std::lock_guard lock(mutex_); }
    workPublished_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

bool BlockPool::claimShare(std::uint64_t number, int share) {
    std::atomic<std::uint64_t>& claimedBy = shares_[static_cast<std::size_t>(share)].claimedBy;
    std::uint64_t seen = claimedBy.load(std::memory_order_relaxed);
    // A share is free for this job while an earlier job holds it. A worker that took the
    // number of a job that has ended finds its share claimed.
    return seen < number &&
           claimedBy.compare_exchange_strong(seen, number, std::memory_order_relaxed);
}

void BlockPool::runShare(std::uint64_t number, int blockCount, int share, BlockFunction function,
                         const void* job) {
    const std::int64_t shareCount = std::min(blockCount, plannedThreads_);
    const int begin = static_cast<int>(share * std::int64_t{blockCount} / shareCount);
    const int end = static_cast<int>((share + 1) * std::int64_t{blockCount} / shareCount);
    for (int block = begin; block < end; ++block) {
        function(job, block);
    }
    shares_[static_cast<std::size_t>(share)].finishedBy.store(number, std::memory_order_release);
}

void BlockPool::wakeSleepers(bool certain) {
    // The read-modify-write waits for the hand-over stores to be seen; a plain load does not
    // and may miss a worker that is about to sleep.
    const int sleepers = certain ? sleepers_.fetch_add(0, std::memory_order_acq_rel)
                                 : sleepers_.load(std::memory_order_relaxed);
    if (sleepers > 0) {
        { std::lock_guard lock(mutex_); }
        workPublished_.notify_all();
    }
}

void BlockPool::finishShares(std::uint64_t number, int blockCount, BlockFunction function,
                             const void* job) {
    const int shareCount = std::min(blockCount, plannedThreads_);
    // Each sweep reads every unfinished share, so that their cache lines come in together.
    for (int sweep = 0;; ++sweep) {
        bool finished = true;
        for (int share = 1; share < shareCount; ++share) {
            const bool done = shares_[static_cast<std::size_t>(share)].finishedBy.load(
                                  std::memory_order_acquire) == number;
            if (done) {
                continue;
            }
            if (sweep == sweepsBeforeTakingOver && claimShare(number, share)) {
                runShare(number, blockCount, share, function, job);
            } else {
                finished = false;
            }
        }
        if (finished) {
            return;
        }
        if (sweep < sweepsBeforeYielding) {
            cpuRelax();
        } else {
            std::this_thread::yield();
        }
    }
}

void BlockPool::runBlocks(int blockCount, BlockFunction function, const void* job,
                          std::size_t jobSize) {
    if (blockCount > maxSharedBlocks) {
        for (int block = 0; block < blockCount; ++block) {
            function(job, block);
        }
        return;
    }
    if (blockCount <= 0) {
        return;
    }
    const int shareCount = std::min(blockCount, plannedThreads_);
    const std::uint64_t number = ++lastJob_;
    for (int share = 1; share < shareCount; ++share) {
        // Every share of the previous job has finished, so no worker reads these now.
        ShareState& state = shares_[static_cast<std::size_t>(share)];
        state.function = function;
        std::memcpy(state.job, job, jobSize);
        state.published.store(publishedJob(number, blockCount), std::memory_order_release);
    }
    // Workers that have been asleep for a while are woken at once; the certain look, which
    // waits for the hand-over to be seen, comes after the caller's own share (share 0, which
    // no other thread claims).
    wakeSleepers(false);
    runShare(number, blockCount, 0, function, job);
    wakeSleepers(true);
    finishShares(number, blockCount, function, job);
}

void BlockPool::workerLoop(int thread) {
    ShareState& state = shares_[static_cast<std::size_t>(thread)];
    std::uint64_t lastSeen = 0;
    const auto newJobOrStop = [&state, &lastSeen, this] {
        return jobNumberOf(state.published.load(std::memory_order_acquire)) != lastSeen ||
               stopping_.load();
    };
    while (!stopping_.load()) {
        if (!spinUntil(newJobOrStop, blockPoolSpinLimit)) {
            std::unique_lock lock(mutex_);
            sleepers_.fetch_add(1, std::memory_order_acq_rel);
            workPublished_.wait(lock, newJobOrStop);
            sleepers_.fetch_sub(1, std::memory_order_relaxed);
        }
        const std::uint64_t published = state.published.load(std::memory_order_acquire);
        lastSeen = jobNumberOf(published);
        // The job on the line is read only once the share is claimed: until then the
        // caller may be handing over the next one.
        if (lastSeen != 0 && claimShare(lastSeen, thread)) {
            runShare(lastSeen, blockCountOf(published), thread, state.function, state.job);
        }
    }
}

}  // namespace orbyx
