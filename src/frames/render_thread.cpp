#include "frames/render_thread.h"

#include <algorithm>
#include <memory>

#include "frames/reference_frames.h"
#include "model/body_list.h"
#include "model/settings.h"

namespace orbyx {

namespace {

PlanePoint bodyPosition(const BodyArrays& arrays, int i) {
    return {loadRelaxed(arrays.bodyX[i]), loadRelaxed(arrays.bodyY[i])};
}

}  // namespace

RenderVariant renderVariantFromSettings() {
    return settings.starsLight != 0 ? RenderVariant::Lit : RenderVariant::Plain;
}

void convertFrame(const BodyArrays& arrays, DisplayFrame& record, RenderVariant variant) {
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
        storeRelaxed(record.displayX[i], static_cast<float>(display.x));
        storeRelaxed(record.displayY[i], static_cast<float>(display.y));
    }
    if (!lit) {
        return;
    }
    if (marker) {
        const PlanePoint display = applyFrame(transform, inputs.centreOfMass);
        record.cmDisplayX = static_cast<float>(display.x);
        record.cmDisplayY = static_cast<float>(display.y);
    }
    const int lights = std::min(bodyList.starCount.get(), maxStarLights);
    for (int j = 0; j < lights; ++j) {
        const int b = arrays.starIndices[j];
        if (b < 0 || b >= n) {
            continue;
        }
        storeRelaxed(record.starLightPositions[j][0], loadRelaxed(record.displayX[b]));
        storeRelaxed(record.starLightPositions[j][1], loadRelaxed(record.displayY[b]));
    }
}

void runRenderThread(WorkerThread& self, RunChannel& channel, RenderVariant variant,
                     SharedSlot<DisplayFrame>& frame, const DrawRequest& requestDraw) {
    if (channel.stopRequested != 0) {
        return;
    }
    std::shared_ptr<BodyArrays> arrays;
    std::shared_ptr<DisplayFrame> record;
    for (;;) {
        self.pausePoint();
        channel.handshake.positionsReady.wait();
        if (channel.stopRequested != 0) {
            return;
        }
        if (!arrays && channel.simulationRunning()) {
            arrays = channel.arrays.take();
            if (arrays) {
                record = std::make_shared<DisplayFrame>(*arrays);
                frame.put(record);
            }
        }
        if (arrays) {
            convertFrame(*arrays, *record, variant);
        }
        channel.handshake.positionsTaken.set();
        requestDraw();
    }
}

}  // namespace orbyx
