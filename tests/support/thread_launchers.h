#pragma once

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "platform/worker_thread.h"

namespace orbyx::testing {

// The name of the worker threads the system refuses while a RefusedThreads lives.
inline std::string refusedThreadName;

inline std::thread refusingLauncher(const std::string& name, std::function<void()> entry) {
    if (name == refusedThreadName) {
        throw std::system_error(EAGAIN, std::generic_category(), "thread refused");
    }
    return std::thread(std::move(entry));
}

// While it lives, the system refuses every WorkerThread named `name`, as when it has run out
// of threads.
class RefusedThreads {
public:
    explicit RefusedThreads(std::string name) {
        refusedThreadName = std::move(name);
        previous_ = setThreadLauncher(refusingLauncher);
    }
    ~RefusedThreads() {
        setThreadLauncher(previous_);
        refusedThreadName.clear();
    }
    RefusedThreads(const RefusedThreads&) = delete;
    RefusedThreads& operator=(const RefusedThreads&) = delete;

private:
    ThreadLauncher previous_ = nullptr;
};

// How many SimulationThreads lived at once, at most, while a CountedSimulationThreads lived.
inline std::atomic<int> liveSimulationThreads{0};
inline std::atomic<int> mostSimulationThreadsAtOnce{0};

inline std::thread countingLauncher(const std::string& name, std::function<void()> entry) {
    if (name != "simulation") {
        return std::thread(std::move(entry));
    }
    const int live = ++liveSimulationThreads;
    mostSimulationThreadsAtOnce = std::max(mostSimulationThreadsAtOnce.load(), live);
    return std::thread([entry = std::move(entry)] {
        entry();
        --liveSimulationThreads;
    });
}

class CountedSimulationThreads {
public:
    CountedSimulationThreads() {
        liveSimulationThreads = 0;
        mostSimulationThreadsAtOnce = 0;
        previous_ = setThreadLauncher(countingLauncher);
    }
    ~CountedSimulationThreads() { setThreadLauncher(previous_); }
    CountedSimulationThreads(const CountedSimulationThreads&) = delete;
    CountedSimulationThreads& operator=(const CountedSimulationThreads&) = delete;

    int mostAtOnce() const { return mostSimulationThreadsAtOnce; }

private:
    ThreadLauncher previous_ = nullptr;
};

}  // namespace orbyx::testing
