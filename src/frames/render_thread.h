#pragma once

#include <functional>

#include "model/body_arrays.h"
#include "platform/worker_thread.h"
#include "sim/simulation_thread.h"

namespace orbyx {

// The lit variant also places the centre-of-mass marker and the star lights; chosen once,
// from starsLight, when the RenderWindow is created.
enum class RenderVariant { Plain, Lit };

RenderVariant renderVariantFromSettings();

// Converts the published positions of one state into display coordinates in the frame of
// frameCommand; the lit variant also writes the marker (while showCM is on) and the
// positions of the first starCount star lights. An unknown frame converts nothing. A
// frameBody outside the arrays follows body 0 instead, and a star index outside them is
// skipped, so no array is read out of range.
void convertFrame(const BodyArrays& arrays, RenderVariant variant);

// Asks the window to draw and returns once it has drawn (or the request was abandoned).
using DrawRequest = std::function<void()>;

// The RenderThread procedure: waits for each published state, converts it, hands the
// positions back and asks for a draw, until stopRequested is seen after a wake-up. Pauses
// only before its wait for the next state. Holds the run's arrays from its first state
// until it ends.
void runRenderThread(WorkerThread& self, FrameHandshake& handshake, RenderVariant variant,
                     const DrawRequest& requestDraw);

// True from the start of a run's RenderThread until it has ended; the top-down view draws
// live coordinates only while it holds.
bool renderThreadAlive();
void setRenderThreadAlive(bool alive);

}  // namespace orbyx
