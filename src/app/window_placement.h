#pragma once

#include "platform/relaxed_atomic.h"

namespace orbyx {

// Where the three windows were: client-area origins in screen pixels and the two views'
// client sizes, in the order of the placement file. Each field is written by the window it
// belongs to and read by others.
struct WindowPlacement {
    RelaxedAtomic<int> controlLeft{0};
    RelaxedAtomic<int> controlTop{0};
    RelaxedAtomic<int> renderLeft{0};
    RelaxedAtomic<int> renderTop{0};
    RelaxedAtomic<int> interactLeft{0};
    RelaxedAtomic<int> interactTop{0};
    RelaxedAtomic<int> renderWidth{0};
    RelaxedAtomic<int> renderHeight{0};
    RelaxedAtomic<int> interactWidth{0};
    RelaxedAtomic<int> interactHeight{0};
};

extern WindowPlacement windowPlacement;
// Set by a complete read of the placement file and by every move of a view.
extern RelaxedAtomic<int> placementValid;

}  // namespace orbyx
