#include "frames/coordinate_thread.h"

#include <memory>

#include "model/run_flags.h"

namespace orbyx {

void updateInteractCoordinates(BodyArrays& arrays) {
    const int n = liveBodyCount(arrays);
    for (int i = 0; i < n; ++i) {
        // The centre moves while the SimulationThread writes; each body takes it afresh.
        const double cx = centreOfMassX(arrays);
        const double cy = centreOfMassY(arrays);
        storeRelaxed(arrays.interactX[i],
                     static_cast<float>((loadRelaxed(arrays.bodyX[i]) - cx) * displayScale));
        storeRelaxed(arrays.interactY[i],
                     static_cast<float>((loadRelaxed(arrays.bodyY[i]) - cy) * displayScale));
    }
}

void runCoordinateThread(WorkerThread& self, const std::function<void()>& requestDraw) {
    std::shared_ptr<BodyArrays> arrays;
    for (;;) {
        self.pausePoint();
        if (runFlags.stopRequested != 0) {
            return;
        }
        if (simulationRunning()) {
            if (!arrays) {
                arrays = currentBodyArrays();
            }
            if (arrays) {
                updateInteractCoordinates(*arrays);
            }
        }
        requestDraw();
    }
}

CoordinateThread::CoordinateThread(SyncCallGate::Poster post, std::function<void()> draw)
    : draw_(std::move(draw)),
      drawGate_(std::move(post)),
      worker_("coordinates", [this](WorkerThread& self) {
          runCoordinateThread(self, [this] {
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
    runFlags.stopRequested = 1;
    drawGate_.abandon();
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
