#pragma once

#include <atomic>
#include <vector>

#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "platform/worker_thread.h"
#include "sim/run.h"

namespace orbyx::testing {

// Frames published by scriptedSimulation since the last reset.
inline std::atomic<int> scriptedFramesPublished{0};

// A SimulationThread procedure for view tests: builds the run from the body list, then
// publishes the bodies' starting positions frame after frame through the handshake, with
// the same pause points and end sequence as the real one (the body list ends empty).
inline void scriptedSimulation(WorkerThread& self, RunChannel& channel) {
    FrameHandshake& handshake = channel.handshake;
    const int n = bodyList.bodyCount;
    if (n == 0) {
        return;
    }
    const auto arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
    std::vector<double> startX, startY;
    const Body* body = bodyList.head;
    for (int i = 0; i < n; ++i, body = body->next) {
        startX.push_back(body->x);
        startY.push_back(body->y);
    }
    channel.arrays.put(arrays);
    channel.setSimulationRunning(true);
    while (channel.stopRequested == 0) {
        self.pausePoint();
        handshake.positionsTaken.wait();
        self.pausePoint();
        if (channel.stopRequested != 0) {
            break;
        }
        for (int i = 0; i < n; ++i) {
            storeRelaxed(arrays->bodyX[i], startX[i]);
            storeRelaxed(arrays->bodyY[i], startY[i]);
        }
        handshake.positionsReady.set();
        ++scriptedFramesPublished;
        self.pausePoint();
    }
    channel.setSimulationRunning(false);
    clearBodies(bodyList);
    channel.arrays.put(nullptr);
}

}  // namespace orbyx::testing
