/*
 * Plain assignments put two body-list totals and five live settings back to zero or their named
 * defaults; repeating the call changes nothing more.
 */
#include "controls/run_reset.h"

namespace orbyx {

void resetRunState(BodyList& bodies, Settings& live) {
    bodies.totalMass = 0.0;
    bodies.starCount = 0;
    live.fixedOriginX = defaultFixedOriginX;
    live.fixedOriginY = defaultFixedOriginY;
    live.frameBody = defaultFrameBody;
    live.fogExponential = defaultFogExponential;
    live.timeStep = defaultTimeStep;
}

}  // namespace orbyx
