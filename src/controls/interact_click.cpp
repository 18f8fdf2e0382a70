#include "controls/interact_window_state.h"
#include "frames/click_mapping.h"
#include "model/body_arrays.h"
#include "model/nearest_body.h"
#include "model/settings.h"

namespace orbyx {

namespace {

// A click once the run is built picks the reference of the current frame. The point is
// taken as mapped, although the view then shows positions relative to the centre of mass.
void chooseFrameReference(const RunChannel& channel, PlanePoint point) {
    switch (settings.frameCommand) {
        case cmdFrameFixed:
            settings.fixedOriginX = point.x;
            settings.fixedOriginY = point.y;
            break;
        case cmdFrameRotating:
        case cmdFrameMoving:
        case cmdFrameOrbit:
            if (const auto arrays = channel.arrays.take()) {
                settings.frameBody = nearestIndex(*arrays, point.x, point.y);
            }
            break;
        default:
            break;
    }
}

}  // namespace

void interactLeftClick(InteractWindowState& state, double px, double py, int width, int height) {
    const auto point = mapClickToPlane(px, py, width, height);
    if (!point) {
        return;
    }
    const RunChannel& channel = state.run.channel();
    if (channel.runStarted == 0) {
        click(state.builder, point->x, point->y);
        return;
    }
    // From the first Run on no click adds a body; while the arrays are still being built
    // only the after-click rules apply.
    if (channel.simulationRunning()) {
        chooseFrameReference(channel, *point);
    }
    afterClick(state.builder);
}

}  // namespace orbyx
