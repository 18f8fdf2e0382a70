#include "frames/render_thread.h"

#include <algorithm>
#include <atomic>

#include "frames/reference_frames.h"
#include "model/body_list.h"
#include "model/run_flags.h"
#include "model/settings.h"

namespace orbyx {

namespace {

std::atomic<bool> renderThreadExists{false};

PlanePoint bodyPosition(const BodyArrays& arrays, int i) {
    return {loadRelaxed(arrays.bodyX[i]), loadRelaxed(arrays.bodyY[i])};
}

}  // namespace

RenderVariant renderVariantFromSettings() {
    return settings.starsLight != 0 ? RenderVariant::Lit : RenderVariant::Plain;
}

void convertFrame(const BodyArrays& arrays, RenderVariant variant) {
    const int n = liveBodyCount(arrays);
    const ReferenceFrame* frame = findReferenceFrame(settings.frameCommand);
    const bool lit = variant == RenderVariant::Lit;
    const bool marker = lit && settings.showCM != 0;
    if (n <= 0 || frame == nullptr) {
        return;
    }

    FrameInputs inputs;
    if (frame->usesCentreOfMass || marker) {
        inputs.centreOfMass = {centreOfMassX(arrays), centreOfMassY(arrays)};
    }
    if (frame->usesReferenceBody) {
        const int frameBody = settings.frameBody;
        inputs.reference = bodyPosition(arrays, frameBody >= 0 && frameBody < n ? frameBody : 0);
    }
    inputs.fixedOrigin = {settings.fixedOriginX, settings.fixedOriginY};
    const FrameTransform transform = makeFrameTransform(*frame, inputs);

    for (int i = 0; i < n; ++i) {
        const PlanePoint display = applyFrame(transform, bodyPosition(arrays, i));
        storeRelaxed(arrays.displayX[i], static_cast<float>(display.x));
        storeRelaxed(arrays.displayY[i], static_cast<float>(display.y));
    }
    if (!lit) {
        return;
    }
    if (marker) {
        const PlanePoint display = applyFrame(transform, inputs.centreOfMass);
        cmDisplayX = static_cast<float>(display.x);
        cmDisplayY = static_cast<float>(display.y);
    }
    const int lights = std::min(bodyList.starCount.get(), maxStarLights);
    for (int j = 0; j < lights; ++j) {
        const int b = starIndices[j];
        if (b < 0 || b >= n) {
            continue;
        }
        storeRelaxed(starLightPositions[j][0], loadRelaxed(arrays.displayX[b]));
        storeRelaxed(starLightPositions[j][1], loadRelaxed(arrays.displayY[b]));
    }
}

void runRenderThread(WorkerThread& self, FrameHandshake& handshake, RenderVariant variant,
                     const DrawRequest& requestDraw) {
    if (runFlags.stopRequested != 0) {
        return;
    }
    std::shared_ptr<BodyArrays> arrays;
    for (;;) {
        self.pausePoint();
        handshake.positionsReady.wait();
        if (runFlags.stopRequested != 0) {
            return;
        }
        if (!arrays && simulationRunning()) {
            arrays = currentBodyArrays();
        }
        if (arrays) {
            convertFrame(*arrays, variant);
        }
        handshake.positionsTaken.set();
        requestDraw();
    }
}

bool renderThreadAlive() {
    return renderThreadExists.load();
}

void setRenderThreadAlive(bool alive) {
    renderThreadExists.store(alive);
}

}  // namespace orbyx
