#pragma once

#include "platform/sync_call.h"

namespace orbyx {

// A poster for SyncCallGate that queues tasks to the GUI thread's event loop. Tasks go to
// the application object, which outlives every window, so a window destroyed meanwhile
// never receives one; the gate's own state decides whether the handler still runs.
SyncCallGate::Poster guiThreadPoster();

}  // namespace orbyx
