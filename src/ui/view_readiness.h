#pragma once

#include "platform/relaxed_atomic.h"

namespace orbyx {

// Each view sets its flag at the end of its creation; the ControlWindow clears both before a
// new run's views are created and waits for both afterwards.
struct ViewReadiness {
    RelaxedAtomic<int> renderWindowReady{0};
    RelaxedAtomic<int> interactWindowReady{0};
};

extern ViewReadiness viewReadiness;

}  // namespace orbyx
