#pragma once

#include <functional>

#include "frames/frame_records.h"
#include "model/body_arrays.h"
#include "platform/shared_slot.h"
#include "platform/worker_thread.h"
#include "sim/run_channel.h"

namespace orbyx {

// The lit variant also places the centre-of-mass marker and the star lights; chosen once,
// from starsLight, when the RenderWindow is created.
enum class RenderVariant { Plain, Lit };

RenderVariant renderVariantFromSettings();

// What selects the picture's reference frame: the frame's code (frameCommand), the body it
// follows (frameBody) and the Fixed frame's origin.
struct FrameSelection {
    int code = 0;
    int body = 0;
    double fixedOriginX = 0.0;
    double fixedOriginY = 0.0;

    bool operator==(const FrameSelection&) const = default;
};

// Converts the published positions of one state into the display coordinates of `record` in
// the reference frame of frameCommand; the lit variant also writes the marker (while showCM
// is on) and the positions of the first starCount star lights. An unknown frame converts
// nothing. A frameBody outside the arrays follows body 0 instead, and a star index outside
// them is skipped, so no array is read out of range. Returns the selection it read, once, from
// the settings.
FrameSelection convertFrame(const BodyArrays& arrays, DisplayFrame& record, RenderVariant variant);

// Asks the window to draw and returns once it has drawn (or the request was abandoned).
using DrawRequest = std::function<void()>;

// The RenderThread procedure: waits for each state the channel's handshake publishes,
// converts it into the record in `frame` (made for the run's arrays at the first state that
// has them) and appends it to the record's trail, hands the positions back and asks for a
// draw, until the channel's stopRequested is seen after a wake-up. The trail starts afresh
// when the frame selection changes. Pauses only before its wait for the next state. Holds the
// run's arrays from its first state until it ends.
void runRenderThread(WorkerThread& self, RunChannel& channel, RenderVariant variant,
                     SharedSlot<DisplayFrame>& frame, const DrawRequest& requestDraw);

}  // namespace orbyx
