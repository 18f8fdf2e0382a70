/*
 * Finds a run's array indices for the selected handles, and the shown body that a picked point
 * hits.
 */
#include "controls/body_selection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/body_handles.h"

namespace orbyx {

std::vector<int> selectedArrayIndices(const BodySelection& selection, const BodyArrays& arrays) {
    std::vector<int> indices;
    for (const BodyHandle handle : selection.bodies) {
        const int index = arrayIndexOf(arrays, handle);
        // After a merge several handles can lead to one index, which is kept once, at its first
        // place in the selection.
        if (index >= 0 && std::find(indices.begin(), indices.end(), index) == indices.end()) {
            indices.push_back(index);
        }
    }
    return indices;
}

int pickNearest(const std::vector<double>& x, const std::vector<double>& y,
                const std::vector<double>& radius, double pointX, double pointY, double reach) {
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    const std::size_t n = std::min({x.size(), y.size(), radius.size()});
    for (std::size_t i = 0; i < n; ++i) {
        const double distance = std::hypot(x[i] - pointX, y[i] - pointY);
        // With radius 2 and reach 5, a point 4 away still hits. The strict comparison lets the
        // lower index win at equal distances.
        if (distance <= std::max(radius[i], reach) && distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace orbyx
