#pragma once

#include <atomic>
#include <functional>

#include "frames/frame_records.h"
#include "model/body_arrays.h"
#include "platform/frame_pacer.h"
#include "platform/shared_slot.h"
#include "platform/sync_call.h"
#include "platform/worker_thread.h"
#include "sim/run_channel.h"

namespace orbyx {

// One pass of the top-down view's coordinates into `frame`: every body's position relative
// to the centre of mass, which is computed anew for each body, in display units (single
// precision).
void updateInteractCoordinates(const BodyArrays& arrays, TopDownFrame& frame);

// The CoordinateThread procedure: until the channel's stopRequested is seen, a pause point,
// then a pass (nothing while simulationRunning is clear) into the record in `frame` (made
// for the run's arrays at the first pass that has them), appended to the record's trail when
// the positions moved, and a draw request that returns once the window has drawn. Holds the
// run's arrays from its first pass until it ends.
void runCoordinateThread(WorkerThread& self, const RunChannel& channel,
                         SharedSlot<TopDownFrame>& frame, const std::function<void()>& requestDraw);

// The InteractWindow's CoordinateThread for one run: created suspended at below-normal
// priority; each draw request waits until frameRateLimit allows it, then runs `draw` on the
// owner's thread through `post` and waits for it.
class CoordinateThread {
public:
    CoordinateThread(RunChannel& channel, SyncCallGate::Poster post, std::function<void()> draw);
    CoordinateThread(const CoordinateThread&) = delete;
    CoordinateThread& operator=(const CoordinateThread&) = delete;
    ~CoordinateThread();

    // False when the system refused the thread: it never runs and the window is not ready.
    bool created() const { return worker_.created(); }

    // Holds the thread at its next pause point; resume() starts it the first time.
    void suspend();
    void resume();
    // True before the first resume and while a suspension is in force.
    bool suspended() const;
    // True once a suspended thread has reached its pause point and waits there.
    bool heldAtPausePoint() const;

    void setPriority(ThreadPriority priority);
    ThreadPriority priority() const;

    // The record the thread fills; empty until its first pass over the run's arrays.
    std::shared_ptr<TopDownFrame> frame() const { return frame_.take(); }

    // Sets the channel's stopRequested, answers every pending and later draw request without
    // drawing (a request waiting for its turn included), lets a started thread run at normal
    // priority and waits until it has ended; a thread that never started is left unstarted. Owner
    // thread only.
    void end();
    // True once the thread has ended, and for a thread that never started.
    bool hasEnded() const;

    // Draw requests made so far; one more than the owner has handled while the thread waits.
    int drawRequestsMade() const { return drawRequestsMade_.load(); }

private:
    RunChannel& channel_;
    SharedSlot<TopDownFrame> frame_;
    std::function<void()> draw_;
    SyncCallGate drawGate_;
    FramePacer drawPacer_;
    ThreadPriority priority_ = ThreadPriority::BelowNormal;
    std::atomic<int> drawRequestsMade_{0};
    WorkerThread worker_;
};

}  // namespace orbyx
