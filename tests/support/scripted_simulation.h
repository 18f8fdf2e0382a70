#pragma once

#include <atomic>
#include <cmath>
#include <numbers>
#include <vector>

#include "model/body_arrays.h"
#include "model/body_list.h"
#include "model/settings.h"
#include "platform/worker_thread.h"
#include "sim/run.h"

namespace orbyx::testing {

// Frames published by the scripted simulations since the last reset.
inline std::atomic<int> scriptedFramesPublished{0};

// A SimulationThread procedure for view tests: builds the run from the body list, then
// publishes frame after frame through the handshake, with the same pause points and end
// sequence as the real one (the body list ends empty). In frame f every body stands where it
// was placed, turned about the origin by f * turnPerFrame radians.
inline void turningSimulation(WorkerThread& self, RunChannel& channel, double turnPerFrame) {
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
    for (int frame = 0; channel.stopRequested == 0; ++frame) {
        self.pausePoint();
        handshake.positionsTaken.wait();
        self.pausePoint();
        if (channel.stopRequested != 0) {
            break;
        }
        // A turn of 0 gives the starting positions exactly.
        const double c = std::cos(frame * turnPerFrame);
        const double s = std::sin(frame * turnPerFrame);
        for (int i = 0; i < n; ++i) {
            storeRelaxed(arrays->bodyX[i], startX[i] * c - startY[i] * s);
            storeRelaxed(arrays->bodyY[i], startX[i] * s + startY[i] * c);
        }
        handshake.positionsReady.set();
        ++scriptedFramesPublished;
        self.pausePoint();
    }
    channel.setSimulationRunning(false);
    clearBodies(bodyList);
    channel.arrays.put(nullptr);
}

// Publishes the bodies' starting positions in every frame.
inline void scriptedSimulation(WorkerThread& self, RunChannel& channel) {
    turningSimulation(self, channel, 0.0);
}

// Bodies placed on a circle about the origin go round it once in framesPerTurn frames.
inline Run::SimulationProcedure circlingSimulation(int framesPerTurn) {
    return [framesPerTurn](WorkerThread& self, RunChannel& channel) {
        turningSimulation(self, channel, 2.0 * std::numbers::pi / framesPerTurn);
    };
}

}  // namespace orbyx::testing
