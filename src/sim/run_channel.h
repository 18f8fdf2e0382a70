#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/body_arrays.h"
#include "platform/auto_reset_event.h"
#include "platform/relaxed_atomic.h"
#include "platform/shared_slot.h"
#include "sim/body_states.h"
#include "sim/frame_sink.h"
#include "sim/run_failure.h"
#include "sim/run_statistics.h"

namespace orbyx {

// The two events that pace the SimulationThread and the frame's consumer.
struct FrameHandshake {
    AutoResetEvent positionsTaken{true};
    AutoResetEvent positionsReady{false};
};

// What the threads of one run share without a lock: the frame handshake, the run's flags and
// its arrays. One channel per run, so nothing of a run outlives it into the next.
class RunChannel {
public:
    FrameHandshake handshake;
    // The run is being closed. Ordered, because the SimulationThread empties the body list once
    // it sees the flag: what the closer read of the list before setting it comes first.
    OrderedAtomic<int> stopRequested{0};
    RelaxedAtomic<int> runStarted{0};  // a Run was accepted in this run
    // The handshake's consumer (the RenderThread) has been started and not yet ended; the
    // top-down view draws live coordinates only while it has.
    RelaxedAtomic<int> consumerAlive{0};
    // Frames handed over so far: the index of the next one.
    RelaxedAtomic<std::int64_t> framesPublished{0};
    // A Step lets the SimulationThread publish frames up to this index; before a later one it
    // holds itself and calls frameLimitNotice with the index. -1: no limit (Run).
    RelaxedAtomic<std::int64_t> lastFrameAllowed{-1};
    // Set before the thread is started; must not block.
    std::function<void(std::int64_t lastFrame)> frameLimitNotice;

    // Set by the SimulationThread once the run's arrays are complete (release), cleared when
    // it ends. Readers that then touch the arrays read it with acquire.
    void setSimulationRunning(bool running) {
        simulationRunning_.store(running, std::memory_order_release);
    }
    bool simulationRunning() const { return simulationRunning_.load(std::memory_order_acquire); }

    // The run's arrays, shared by every thread and draw that reads them. The SimulationThread
    // puts them in place before it sets simulationRunning and withdraws them when the run
    // ends; a holder keeps them alive after the withdrawal.
    SharedSlot<BodyArrays> arrays;

    // The SimulationThread records why the run stopped by itself, then calls failureNotice.
    // The notice is set before the thread is started and must not block.
    void recordFailure(RunFailure failure) {
        failure_.put(std::make_shared<const RunFailure>(std::move(failure)));
        if (failureNotice) {
            failureNotice();
        }
    }
    // The recorded failure, whole; empty while the run has not stopped by itself.
    std::shared_ptr<const RunFailure> failure() const { return failure_.take(); }
    std::function<void()> failureNotice;
    // What the SimulationThread tells about the run as it goes, and where it also hands
    // every frame it publishes (an export), while anything is there.
    RunStatistics statistics;
    // The bodies' positions and velocities, taken at the readouts' pace (sim/body_states.h).
    SharedSlot<const BodyStates> bodyStates;
    SharedSlot<FrameSink> frameSink;

private:
    std::atomic<bool> simulationRunning_{false};
    SharedSlot<const RunFailure> failure_;
};

}  // namespace orbyx
