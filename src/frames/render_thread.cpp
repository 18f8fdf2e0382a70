/*
 * Converts each published simulation state into a display record, extends the trail and asks the
 * window to draw. runRenderThread drives the cycle: it waits for positions, switches to new arrays
 * if there are any, calls convertFrame and appendToTrail, releases the positions and only then
 * requests the draw. The selection that convertFrame returns travels on to appendToTrail, so the
 * trail is judged by the frame the points were really converted in.
 */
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

// The RenderThread's hold on its record's trail and the selection of its newest points.
struct TrailWriter {
    std::shared_ptr<TrailHistory> history;
    FrameSelection selection;
};

// Appends the frame just converted, in `selection`, to the record's trail, which starts afresh
// when the selection differs from that of the points before.
void appendToTrail(TrailWriter& trail, DisplayFrame& record, const FrameSelection& selection) {
    trail.history =
        keepTrailCapacity(record.trail, std::move(trail.history), record.n, settings.trailLength);
    if (trail.history) {
        // Points converted in another frame do not share these coordinates, so keeping them would
        // join unrelated positions into one trail.
        if (selection != trail.selection) {
            clearTrail(*trail.history);
        }
        appendTrailPoints(*trail.history, record.displayX, record.displayY);
    }
    trail.selection = selection;
}

}  // namespace

RenderVariant renderVariantFromSettings() {
    return settings.starsLight != 0 ? RenderVariant::Lit : RenderVariant::Plain;
}

FrameSelection convertFrame(const BodyArrays& arrays, DisplayFrame& record, RenderVariant variant) {
    // Later steps use this copy, not the settings, so a change made during the conversion cannot
    // mix two frames in one picture.
    const FrameSelection selection{settings.frameCommand, settings.frameBody, settings.fixedOriginX,
                                   settings.fixedOriginY};
    const int n = liveBodyCount(arrays);
    const ReferenceFrame* frame = findReferenceFrame(selection.code);
    const bool lit = variant == RenderVariant::Lit;
    const bool marker = lit && settings.showCM != 0;
    if (n <= 0 || frame == nullptr) {
        return selection;
    }

    FrameInputs inputs;
    // The marker needs the centre of mass even in a frame whose mapping does not use it.
    if (frame->usesCentreOfMass || marker) {
        inputs.centreOfMass = {centreOfMassX(arrays), centreOfMassY(arrays)};
    }
    if (frame->usesReferenceBody) {
        // The followed body is counted in the run's first arrays; after a merge it is the body
        // it went into.
        const int frameBody = indexOfStartBody(arrays, selection.body);
        // n is above zero here, so body 0 exists as the fallback.
        inputs.reference = bodyPosition(arrays, frameBody >= 0 && frameBody < n ? frameBody : 0);
    }
    inputs.fixedOrigin = {selection.fixedOriginX, selection.fixedOriginY};
    const FrameTransform transform = makeFrameTransform(*frame, inputs);

    for (int i = 0; i < n; ++i) {
        const PlanePoint display = applyFrame(transform, bodyPosition(arrays, i));
        storeRelaxed(record.displayX[i], static_cast<float>(display.x));
        storeRelaxed(record.displayY[i], static_cast<float>(display.y));
    }
    if (!lit) {
        return selection;
    }
    if (marker) {
        // The marker goes through the same transform as the bodies: it lands on (0, 0) in the CM
        // frame and r display-scaled units left of the origin in the Orbit frame.
        const PlanePoint display = applyFrame(transform, inputs.centreOfMass);
        record.cmDisplayX = static_cast<float>(display.x);
        record.cmDisplayY = static_cast<float>(display.y);
    }
    // The star count comes from the body list and the light count from the arrays the record was
    // made for; the smaller one bounds the loop when they differ.
    const int lights = std::min(bodyList.starCount.get(), record.lightCount);
    for (int j = 0; j < lights; ++j) {
        const int b = arrays.starIndices[j];
        if (b < 0 || b >= n) {
            // A skipped light keeps the position it had before.
            continue;
        }
        storeRelaxed(record.starLightPositions[j][0], loadRelaxed(record.displayX[b]));
        storeRelaxed(record.starLightPositions[j][1], loadRelaxed(record.displayY[b]));
    }
    return selection;
}

void runRenderThread(WorkerThread& self, RunChannel& channel, RenderVariant variant,
                     SharedSlot<DisplayFrame>& frame, const DrawRequest& requestDraw) {
    if (channel.stopRequested != 0) {
        return;
    }
    std::shared_ptr<BodyArrays> arrays;
    std::shared_ptr<DisplayFrame> record;
    TrailWriter trail;
    for (;;) {
        self.pausePoint();
        // The stop flag is tested after this wait, so a stop must also wake the thread here.
        channel.handshake.positionsReady.wait();
        if (channel.stopRequested != 0) {
            return;
        }
        // The run's arrays, and after each merge its new ones, with a record of their size;
        // the trails keep the bodies that are left.
        if (channel.simulationRunning()) {
            std::shared_ptr<BodyArrays> current = channel.arrays.take();
            if (current && current != arrays) {
                auto next = std::make_shared<DisplayFrame>(*current);
                next->arrays = current;
                // record and arrays are set together, so a record to take a trail from means
                // arrays can be dereferenced too.
                if (const auto held = record ? record->trail.take() : nullptr) {
                    trail.history = trailAfterMerges(*held, *arrays, *current);
                    next->trail.put(trail.history);
                }
                arrays = std::move(current);
                record = std::move(next);
                // Put last, so the window finds the record with its arrays and carried-over trail
                // already in place.
                frame.put(record);
            }
        }
        if (arrays) {
            appendToTrail(trail, *record, convertFrame(*arrays, *record, variant));
        }
        // Set before the draw, which works from the record's own copy, and also when there was
        // nothing to convert, so the handshake completes in each cycle.
        channel.handshake.positionsTaken.set();
        requestDraw();
    }
}

}  // namespace orbyx
