#include "sim/run.h"

#include <algorithm>

#include "sim/simulation_thread.h"

namespace orbyx {

Run::Run(BodyList& bodies, const Settings& live, RunOwner owner)
    : Run(
          bodies,
          [&bodies, &live](WorkerThread& self, RunChannel& channel) {
              runSimulation(self, channel, bodies, live);
          },
          std::move(owner)) {}

Run::Run(BodyList& bodies, SimulationProcedure simulation, RunOwner owner)
    : bodies_(bodies),
      owner_(std::move(owner)),
      simulationThread_("simulation", [this, simulation = std::move(simulation)](
                                          WorkerThread& self) { simulation(self, channel_); }) {
    if (owner_.post) {
        channel_.failureNotice = [this, post = owner_.post, alive = std::weak_ptr(alive_)] {
            post([this, alive] {
                if (alive.lock()) {
                    stoppedByItself();
                }
            });
        };
        channel_.frameLimitNotice = [this, post = owner_.post,
                                     alive = std::weak_ptr(alive_)](std::int64_t lastFrame) {
            post([this, alive, lastFrame] {
                if (alive.lock()) {
                    stepTaken(lastFrame);
                }
            });
        };
    }
    simulationThread_.setPriority(ThreadPriority::BelowNormal);
}

Run::~Run() {
    end();
}

void Run::addObserver(RunObserver& observer) {
    observers_.push_back(&observer);
}

void Run::removeObserver(RunObserver& observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), &observer),
                     observers_.end());
}

bool Run::startable() const {
    return !ended_ && simulationThread_.created() && bodies_.bodyCount != 0 && !channel_.failure();
}

void Run::resumeAndTell() {
    simulationThread_.resume();
    channel_.runStarted = 1;
    tell(RunState::Running);
}

bool Run::start() {
    if (!startable()) {
        return false;
    }
    channel_.lastFrameAllowed = -1;
    resumeAndTell();
    return true;
}

bool Run::step() {
    if (!startable() || state_ == RunState::Running || !owner_.post) {
        return false;
    }
    const std::int64_t published = channel_.framesPublished;
    channel_.lastFrameAllowed = published == 0 ? 1 : published;
    resumeAndTell();
    return true;
}

// A notice from before a later Run or Step is not this step's end.
void Run::stepTaken(std::int64_t lastFrame) {
    if (ended_ || state_ != RunState::Running || channel_.lastFrameAllowed != lastFrame) {
        return;
    }
    simulationThread_.pause();
    tell(RunState::Stopped);
}

void Run::stop() {
    if (ended_) {
        return;
    }
    simulationThread_.pause();
    tell(RunState::Stopped);
}

void Run::end() {
    if (ended_) {
        return;
    }
    ended_ = true;
    channel_.stopRequested = 1;
    // Consumers first: a consumer waiting on the handshake is woken by its own end.
    const std::vector<RunObserver*> observers = observers_;
    for (RunObserver* observer : observers) {
        observer->runEnding();
    }
    // A thread that never started is still started here: its end sequence is what empties
    // the body list. A run the system gave no thread empties it here instead.
    if (!simulationThread_.created()) {
        clearBodies(bodies_);
        return;
    }
    simulationThread_.setPriority(ThreadPriority::Normal);
    simulationThread_.resume();
    channel_.handshake.positionsTaken.set();
    simulationThread_.join();
}

void Run::stoppedByItself() {
    const std::shared_ptr<const RunFailure> failure = channel_.failure();
    if (ended_ || !failure) {
        return;
    }
    tell(RunState::Stopped);
    // A copy: the owner may end and destroy this run while it shows the failure.
    const std::function<void(const RunFailure&)> stopped = owner_.stopped;
    if (stopped) {
        stopped(*failure);
    }
}

void Run::tell(RunState state) {
    state_ = state;
    const std::vector<RunObserver*> observers = observers_;
    for (RunObserver* observer : observers) {
        observer->runStateChanged(state);
    }
}

}  // namespace orbyx
