#pragma once

#include "model/body_list.h"
#include "model/settings.h"

namespace orbyx {

// Resets what a fresh run starts from: the body list's total mass and star count, the Fixed
// frame's origin, the followed body, exponential fog and the time step. The bodies
// themselves and every other setting stay as they are.
void resetRunState(BodyList& bodies, Settings& live);

}  // namespace orbyx
