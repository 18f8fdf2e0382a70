#include "controls/run_reset.h"

#include "model/body_list.h"
#include "model/run_flags.h"
#include "model/settings.h"

namespace orbyx {

void resetRunState() {
    runFlags.stopRequested = 0;
    setSimulationRunning(false);
    bodyList.totalMass = 0.0;
    bodyList.starCount = 0;
    settings.fixedOriginX = defaultFixedOriginX;
    settings.fixedOriginY = defaultFixedOriginY;
    settings.frameBody = defaultFrameBody;
    settings.fogExponential = defaultFogExponential;
    settings.timeStep = defaultTimeStep;
}

}  // namespace orbyx
