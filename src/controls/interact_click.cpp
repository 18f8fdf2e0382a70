#include <cmath>

#include "controls/interact_window_state.h"
#include "frames/click_mapping.h"
#include "frames/reference_frames.h"
#include "model/body_arrays.h"
#include "model/settings.h"

namespace orbyx {

namespace {

// A click once the run is built means what the current frame says: it may choose the
// frame's reference.
void chooseFrameReference(const RunChannel& channel, PlanePoint point) {
    if (const ReferenceFrame* frame = findReferenceFrame(settings.frameCommand)) {
        const auto arrays = channel.arrays.take();
        frame->click(settings, point, arrays.get());
    }
}

}  // namespace

void interactLeftClick(InteractWindowState& state, double px, double py, int width, int height) {
    const auto point = mapClickToView(state.topDownView, {px, py}, {width, height});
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

void interactWheelTurned(InteractWindowState& state, PixelPoint pixel, double notches) {
    state.topDownView = zoomViewAbout(state.topDownView, pixel, state.effects.clientSize(),
                                      std::pow(viewZoomPerNotch, notches));
    state.effects.repaint();
}

void interactMiddleDragged(InteractWindowState& state, PixelPoint from, PixelPoint to) {
    state.topDownView = panView(state.topDownView, from, to, state.effects.clientSize());
    state.effects.repaint();
}

}  // namespace orbyx
