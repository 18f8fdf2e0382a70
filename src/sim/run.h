#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/body_list.h"
#include "model/settings.h"
#include "platform/worker_thread.h"
#include "sim/run_channel.h"

namespace orbyx {

enum class RunState { Stopped, Running };

// What a view of a run is told: every accepted Run and Stop, and the start of the end.
class RunObserver {
public:
    // Run or Stop was accepted; the observer shows the new state.
    virtual void runStateChanged(RunState state) = 0;
    // The run is ending: the observer ends every thread of its own that reads the run's
    // frames, before the run ends its SimulationThread.
    virtual void runEnding() = 0;

protected:
    ~RunObserver() = default;
};

// The thread that owns a run, as the run reaches it from its SimulationThread: `post` hands
// that thread a task without waiting for it, and `stopped` is then called there when the run
// has stopped by itself (after every observer has been told it is Stopped). Without a poster
// the owner reads the channel's failure() itself.
struct RunOwner {
    std::function<void(std::function<void()> task)> post;
    std::function<void(const RunFailure& failure)> stopped;
};

// One run: its SimulationThread, the channel its threads share (frame handshake, flags,
// arrays), and start, stop and end. The SimulationThread is created without running (see
// simulationThread().created() for a thread the system refused); the first accepted Run
// starts it, Stop holds it at its next pause point, and the end wakes it and waits for it,
// after every observer has ended its own readers of the run's frames.
// Owned on the GUI thread by whoever owns the run's views; observers register for the
// lifetime of the run.
class Run {
public:
    // The SimulationThread's procedure, given its thread and the run's channel.
    using SimulationProcedure = std::function<void(WorkerThread& self, RunChannel& channel)>;

    // A run of `bodies` with the real SimulationThread, reading `live` at every use.
    Run(BodyList& bodies, const Settings& live, RunOwner owner = {});
    // A run of `bodies` whose SimulationThread runs `simulation` (tests script their own).
    Run(BodyList& bodies, SimulationProcedure simulation, RunOwner owner = {});
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run();

    RunChannel& channel() { return channel_; }
    const RunChannel& channel() const { return channel_; }
    BodyList& bodies() { return bodies_; }
    RunState state() const { return state_; }
    const WorkerThread& simulationThread() const { return simulationThread_; }

    // Observers are told in the order they were added.
    void addObserver(RunObserver& observer);
    void removeObserver(RunObserver& observer);

    // Run: refused (false, nothing changes) while there are no bodies, once the run has
    // stopped by itself, and for a run whose SimulationThread the system refused (its views
    // are then not ready); otherwise starts or continues the SimulationThread, sets runStarted
    // and tells every observer.
    bool start();
    // Stop: holds the SimulationThread at its next pause point and tells every observer.
    void stop();
    // Step: a stopped run publishes exactly one more frame, then stops by itself (from its
    // start: frame 0 and the one after it). The observers see Run, then Stop. Refused as Run
    // is, while the run is running, and for a run whose owner has no poster.
    bool step();
    // Sets stopRequested, lets every observer end its readers, then wakes the
    // SimulationThread and waits for it (its end empties the body list). Runs once; later
    // calls do nothing.
    void end();
    bool ended() const { return ended_; }

private:
    void tell(RunState state);
    // On the owner's thread, once the SimulationThread has recorded a failure.
    void stoppedByItself();
    // On the owner's thread, once the SimulationThread holds after the last frame a Step
    // allowed.
    void stepTaken(std::int64_t lastFrame);
    bool startable() const;
    void resumeAndTell();

    BodyList& bodies_;
    RunOwner owner_;
    // Posted tasks hold it weakly: a task that arrives after the run is gone does nothing.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    RunChannel channel_;
    std::vector<RunObserver*> observers_;
    RunState state_ = RunState::Stopped;
    bool ended_ = false;
    WorkerThread simulationThread_;
};

}  // namespace orbyx
