#pragma once

#include "model/body_arrays.h"
#include "model/body_list.h"

namespace orbyx {

// Finding bodies by handle. Each search walks the list or the arrays once (linear): these
// are called per click, per edit and per refresh, never per step.

// The body of list with that handle; null when none has it.
Body* findBody(const BodyList& list, BodyHandle handle);

// The position of that body in list order (head 0, as the run's arrays are indexed at their
// build); -1 when none has it.
int listIndexOf(const BodyList& list, BodyHandle handle);

// The array index of that body in a run. A body that merged into another is found as the
// body it went into (followed through every later merge); -1 when the run has neither.
int arrayIndexOf(const BodyArrays& arrays, BodyHandle handle);

}  // namespace orbyx
