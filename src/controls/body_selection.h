#pragma once

#include <vector>

#include "model/body_arrays.h"
#include "model/body_list.h"

namespace orbyx {

// The bodies the user selected, by handle, and whether the Select tool is on. One for the
// open run, shared by both views and the Bodies window; it outlives a Reset to Start, whose
// bodies keep their handles. A handle whose body is gone selects nothing.
struct BodySelection {
    bool toolActive = false;
    std::vector<BodyHandle> bodies;
};

// The selected bodies' indices in a run's arrays; a body merged into another shows as that
// one.
std::vector<int> selectedArrayIndices(const BodySelection& selection, const BodyArrays& arrays);

// Of several shown bodies, the index of the one whose centre is nearest to `point` among
// those within their radius, or `reach` (the same units) when that is larger; -1 for none.
int pickNearest(const std::vector<double>& x, const std::vector<double>& y,
                const std::vector<double>& radius, double pointX, double pointY, double reach);

}  // namespace orbyx
