/*
 * Holds the shared window positions, all zero and not valid at start.
 */
#include "app/window_placement.h"

namespace orbyx {

WindowPlacement windowPlacement;
RelaxedAtomic<int> placementValid{0};

}  // namespace orbyx
