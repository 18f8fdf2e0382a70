#include "platform/block_pool.h"

#include <system_error>

#include "platform/spin_wait.h"

namespace orbyx {

namespace {

constexpr std::uint64_t packClaims(std::uint32_t blockCount, std::uint32_t nextBlock) {
    return static_cast<std::uint64_t>(blockCount) << 32 | nextBlock;
}
constexpr std::uint32_t blockCountOf(std::uint64_t claims) {
    return static_cast<std::uint32_t>(claims >> 32);
}
constexpr std::uint32_t nextBlockOf(std::uint64_t claims) {
    return static_cast<std::uint32_t>(claims);
}

// Polls before a waiting caller starts to give its processor away.
constexpr int callerPollsBeforeYield = 4096;

}  // namespace

int requestedThreadCount(int setting) {
    return setting > 0 ? setting : availableProcessors();
}

BlockPool::BlockPool(int threadCount) {
    for (int i = 1; i < threadCount; ++i) {
        try {
            workers_.emplace_back([this] { workerLoop(); });
        } catch (const std::system_error&) {
            break;  // the threads started so far do the work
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

bool BlockPool::hasUnclaimedBlock() const {
    const std::uint64_t claims = claims_.load();
    return nextBlockOf(claims) < blockCountOf(claims);
}

bool BlockPool::runNextBlock() {
    std::uint64_t claims = claims_.load(std::memory_order_acquire);
    while (nextBlockOf(claims) < blockCountOf(claims)) {
        if (claims_.compare_exchange_weak(claims, claims + 1, std::memory_order_acq_rel,
                                          std::memory_order_acquire)) {
            function_(job_, static_cast<int>(nextBlockOf(claims)));
            finishedBlocks_.fetch_add(1, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void BlockPool::runBlocks(int blockCount, BlockFunction function, void* job) {
    if (blockCount <= 0) {
        return;
    }
    // Every block of the previous job has finished, so no thread reads these now.
    function_ = function;
    job_ = job;
    finishedBlocks_.store(0, std::memory_order_relaxed);
    claims_.store(packClaims(static_cast<std::uint32_t>(blockCount), 0));
    if (sleepers_.load() > 0) {
        { std::lock_guard lock(mutex_); }
        workPublished_.notify_all();
    }

    while (runNextBlock()) {
    }
    // Blocks claimed by workers may still be running.
    for (int polls = 0; finishedBlocks_.load(std::memory_order_acquire) != blockCount; ++polls) {
        if (polls < callerPollsBeforeYield) {
            cpuRelax();
        } else {
            std::this_thread::yield();
        }
    }
}

void BlockPool::workerLoop() {
    const auto workOrStop = [this] { return hasUnclaimedBlock() || stopping_.load(); };
    while (!stopping_.load()) {
        if (runNextBlock() || spinUntil(workOrStop, blockPoolSpinLimit)) {
            continue;
        }
        std::unique_lock lock(mutex_);
        sleepers_.fetch_add(1);
        workPublished_.wait(lock, workOrStop);
        sleepers_.fetch_sub(1);
    }
}

}  // namespace orbyx
