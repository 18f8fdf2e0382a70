/*
 * Flattens the ring of bodies into parallel arrays for a run and rebuilds them one body shorter
 * when two bodies merge. Both builders allocate through one helper, so the two star arrays are
 * either both present or both null, and a null bodyIsStar marks a run without star lights. The
 * absorbed list and the start-index map pass from each set of arrays to the next, which lets old
 * handles and indices resolve after several merges. The centre of mass combines these arrays with
 * the count and total mass of the process-wide bodyList.
 */
#include "model/body_arrays.h"

#include <algorithm>

#include "model/allocation.h"
#include "model/body_list.h"
#include "platform/relaxed_atomic.h"

namespace orbyx {

int liveBodyCount(const BodyArrays& arrays) {
    return std::min(bodyList.bodyCount.get(), arrays.n);
}

namespace {

double centreOfMass(const BodyArrays& arrays, const double* positions) {
    // The count and the total are each read once, so a list cleared during the loop changes
    // neither the bound nor the divisor. Masses 1 and 3 at 0 and 4 give 12 / 4 = 3.
    const int n = liveBodyCount(arrays);
    const double totalMass = bodyList.totalMass;
    double sum = 0.0;
    if (totalMass != 0.0) {
        for (int i = 0; i < n; ++i) {
            sum += arrays.bodyMass[i] * loadRelaxed(positions[i]);
        }
        return sum / totalMass;
    }
    if (n == 0) {
        return 0.0;
    }
    for (int i = 0; i < n; ++i) {
        sum += loadRelaxed(positions[i]);
    }
    return sum / n;
}
// Arrays for n bodies, zero-filled; the star flags and emissions only with starsLight.
std::shared_ptr<BodyArrays> allocateBodyArrays(int n, bool starsLight) {
    auto arrays = std::make_shared<BodyArrays>();
    arrays->n = n;
    arrays->bodyColour = allocateArray<const float*>(n);
    arrays->bodyRadius = allocateArray<double>(n);
    if (starsLight) {
        arrays->bodyEmission = allocateArray<const float*>(n);
        arrays->bodyIsStar = allocateArray<int>(n);
    }
    arrays->bodyX = allocateArray<double>(n);
    arrays->bodyY = allocateArray<double>(n);
    arrays->bodyMass = allocateArray<double>(n);
    arrays->bodyHandle = allocateArray<BodyHandle>(n);
    return arrays;
}

}  // namespace

// The colour and emission arrays hold borrowed pointers: only the arrays themselves are freed, not
// the colours they point to.
BodyArrays::~BodyArrays() {
    release(bodyX);
    release(bodyY);
    release(bodyMass);
    release(bodyRadius);
    release(bodyColour);
    release(bodyEmission);
    release(bodyIsStar);
    release(bodyHandle);
}

std::shared_ptr<BodyArrays> buildBodyArrays(const BodyList& list, bool starsLight) {
    const int n = list.bodyCount;
    std::shared_ptr<BodyArrays> arrays = allocateBodyArrays(n, starsLight);

    const Body* body = list.head;
    // The ring has no null end, so the count alone stops the walk. Positions are not copied here:
    // bodyX and bodyY stay zero.
    for (int i = 0; i < n; ++i, body = body->next) {
        arrays->bodyMass[i] = body->mass;
        arrays->bodyColour[i] = body->colour;
        arrays->bodyRadius[i] = body->radius;
        arrays->bodyHandle[i] = body->handle;
        if (starsLight) {
            arrays->bodyEmission[i] = body->emission;
            arrays->bodyIsStar[i] = body->isStar;
            // A star beyond the limit keeps its flag and emission but gets no entry in
            // starIndices.
            if (body->isStar != 0 && arrays->starLightCount < maxStarLights) {
                arrays->starIndices[arrays->starLightCount] = i;
                ++arrays->starLightCount;
            }
        }
    }
    return arrays;
}

void enterStarLights(BodyArrays& arrays) {
    arrays.starLightCount = 0;
    for (int& entry : arrays.starIndices) {
        entry = 0;
    }
    if (arrays.bodyIsStar == nullptr) {
        return;
    }
    for (int i = 0; i < arrays.n && arrays.starLightCount < maxStarLights; ++i) {
        if (arrays.bodyIsStar[i] != 0) {
            arrays.starIndices[arrays.starLightCount] = i;
            ++arrays.starLightCount;
        }
    }
}

// Builds a new set and leaves `old` untouched, so its other holders can go on reading it. The body
// at `into` is copied as it stands: its mass does not take in the removed one here, and no
// absorbed entry is added for this merge.
std::shared_ptr<BodyArrays> arraysWithoutBody(const BodyArrays& old, int removed, int into) {
    std::shared_ptr<BodyArrays> arrays = allocateBodyArrays(old.n - 1, old.bodyIsStar != nullptr);
    for (int from = 0, to = 0; from < old.n; ++from) {
        if (from == removed) {
            continue;
        }
        arrays->bodyX[to] = loadRelaxed(old.bodyX[from]);
        arrays->bodyY[to] = loadRelaxed(old.bodyY[from]);
        arrays->bodyMass[to] = old.bodyMass[from];
        arrays->bodyRadius[to] = old.bodyRadius[from];
        arrays->bodyColour[to] = old.bodyColour[from];
        arrays->bodyHandle[to] = old.bodyHandle[from];
        if (old.bodyIsStar != nullptr) {
            arrays->bodyEmission[to] = old.bodyEmission[from];
            arrays->bodyIsStar[to] = old.bodyIsStar[from];
        }
        ++to;
    }
    arrays->absorbed = old.absorbed;
    arrays->mergeEnergyChange = old.mergeEnergyChange;
    // First sends the removed index to `into`, then closes the gap. With removed 1 and into 3, the
    // old indices 0, 1, 2, 3 become 0, 2, 1, 2. `into` must differ from `removed`, or the result
    // would name the body that moved into the gap.
    const auto newIndex = [&](int index) {
        const int kept = index == removed ? into : index;
        return kept > removed ? kept - 1 : kept;
    };
    // At the first merge the old indices are the start indices themselves; later merges pass the
    // existing map through newIndex, so its length stays the body count of the first arrays.
    if (old.indexOfStartBody.empty()) {
        for (int i = 0; i < old.n; ++i) {
            arrays->indexOfStartBody.push_back(newIndex(i));
        }
    } else {
        for (const int index : old.indexOfStartBody) {
            arrays->indexOfStartBody.push_back(newIndex(index));
        }
    }
    enterStarLights(*arrays);
    return arrays;
}

int indexOfStartBody(const BodyArrays& arrays, int startIndex) {
    if (arrays.indexOfStartBody.empty()) {
        return startIndex >= 0 && startIndex < arrays.n ? startIndex : -1;
    }
    return startIndex >= 0 && startIndex < static_cast<int>(arrays.indexOfStartBody.size())
               ? arrays.indexOfStartBody[static_cast<std::size_t>(startIndex)]
               : -1;
}

int startIndexOfBody(const BodyArrays& arrays, int index) {
    const auto& map = arrays.indexOfStartBody;
    // After a merge several start indices can share one body, and the search returns the lowest:
    // in the map 0, 2, 1, 2, index 2 gives 1.
    const auto found = std::find(map.begin(), map.end(), index);
    return found == map.end() ? index : static_cast<int>(found - map.begin());
}

double centreOfMassX(const BodyArrays& arrays) {
    return centreOfMass(arrays, arrays.bodyX);
}
double centreOfMassY(const BodyArrays& arrays) {
    return centreOfMass(arrays, arrays.bodyY);
}

}  // namespace orbyx
