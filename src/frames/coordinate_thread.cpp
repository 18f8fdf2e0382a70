#include "frames/coordinate_thread.h"

#include "frames/reference_frames.h"
#include "model/settings.h"

#include <memory>

namespace orbyx {

void updateInteractCoordinates(const BodyArrays& arrays, TopDownFrame& frame) {
    const int n = liveBodyCount(arrays);
    for (int i = 0; i < n; ++i) {
        // The centre moves while the SimulationThread writes; each body takes it afresh.
        const double cx = centreOfMassX(arrays);
        const double cy = centreOfMassY(arrays);
        // The centre is subtracted in double precision and only the scaled difference is narrowed
        // to float, which keeps detail when the bodies lie far from the origin. The relaxed store
        // lets another thread read the record while it is being refilled.
        storeRelaxed(frame.interactX[i],
                     static_cast<float>((loadRelaxed(arrays.bodyX[i]) - cx) * displayScale));
        storeRelaxed(frame.interactY[i],
                     static_cast<float>((loadRelaxed(arrays.bodyY[i]) - cy) * displayScale));
    }
}

namespace {

// Appends the pass just made to the record's trail. A pass runs each time the view has drawn,
// also between two published frames: one that finds the same positions again adds nothing,
// so the trail counts frames, not passes.
std::shared_ptr<TrailHistory> appendMovedToTrail(std::shared_ptr<TrailHistory> trail,
                                                 TopDownFrame& record) {
    trail = keepTrailCapacity(record.trail, std::move(trail), record.n, settings.trailLength);
    // The trail can be null here, in which case nothing is appended.
    if (trail && !trailEndsAt(*trail, record.interactX, record.interactY)) {
        appendTrailPoints(*trail, record.interactX, record.interactY);
    }
    return trail;
}

}  // namespace

void runCoordinateThread(WorkerThread& self, const RunChannel& channel,
                         SharedSlot<TopDownFrame>& frame,
                         const std::function<void()>& requestDraw) {
    std::shared_ptr<BodyArrays> arrays;
    std::shared_ptr<TopDownFrame> record;
    std::shared_ptr<TrailHistory> trail;
    for (;;) {
        self.pausePoint();
        if (channel.stopRequested != 0) {
            return;
        }
        if (channel.simulationRunning()) {
            // The run's arrays, and after each merge its new ones; the trails keep the bodies
            // that are left.
            std::shared_ptr<BodyArrays> current = channel.arrays.take();
            if (current && current != arrays) {
                auto next = std::make_shared<TopDownFrame>(*current);
                next->arrays = current;
                if (trail && arrays) {
                    trail = trailAfterMerges(*trail, *arrays, *current);
                    next->trail.put(trail);
                }
                arrays = std::move(current);
                record = std::move(next);
                frame.put(record);
            }
            if (arrays) {
                updateInteractCoordinates(*arrays, *record);
                trail = appendMovedToTrail(std::move(trail), *record);
            }
        }
        requestDraw();
    }
}

CoordinateThread::CoordinateThread(RunChannel& channel, SyncCallGate::Poster post,
                                   std::function<void()> draw)
    : channel_(channel),
      draw_(std::move(draw)),
      drawGate_(std::move(post)),
      worker_("coordinates", [this](WorkerThread& self) {
          runCoordinateThread(self, channel_, frame_, [this] {
              // When the wait returns false the request ends undrawn and uncounted, and the loop
              // goes back to its pause point and stop test.
              if (!drawPacer_.waitForNextDraw(settings.frameRateLimit)) {
                  return;
              }
              // Counted before the blocking call, so the count already includes the request the
              // owner has yet to handle.
              ++drawRequestsMade_;
              drawGate_.call(draw_);
          });
      }) {
    worker_.setPriority(priority_);
}

CoordinateThread::~CoordinateThread() {
    end();
}

void CoordinateThread::suspend() {
    worker_.pause();
}

void CoordinateThread::resume() {
    worker_.resume();
}

bool CoordinateThread::suspended() const {
    return !worker_.hasStarted() || worker_.pauseRequested();
}

bool CoordinateThread::heldAtPausePoint() const {
    return worker_.heldAtPausePoint();
}

void CoordinateThread::setPriority(ThreadPriority priority) {
    priority_ = priority;
    worker_.setPriority(priority);
}

ThreadPriority CoordinateThread::priority() const {
    return priority_;
}

void CoordinateThread::end() {
    // The flag is set before the thread is resumed, or it could begin another pass. The gate and
    // the pacer are released before the join: the worker may be waiting for this very thread to
    // draw, and joining it then would never return.
    channel_.stopRequested = 1;
    drawGate_.abandon();
    drawPacer_.cancel();
    setPriority(ThreadPriority::Normal);
    // A thread that never started has nothing to end; starting it only to exit is skipped.
    if (worker_.hasStarted()) {
        worker_.resume();
        worker_.join();
    }
}

bool CoordinateThread::hasEnded() const {
    return !worker_.hasStarted() || worker_.hasFinished();
}

}  // namespace orbyx
