#pragma once

#include <memory>
#include <vector>

#include "model/body_list.h"

namespace orbyx {

// Stars that give light in a run: the first eight in array order.
inline constexpr int maxStarLights = 8;

// The flat per-body arrays of one run; index 0 is the newest body. Every array has n
// elements and comes from allocateZeroed. bodyX/bodyY, which threads read outside the frame
// handshake, are accessed with loadRelaxed/storeRelaxed. The arrays are released when the
// last holder lets go.
struct BodyArrays {
    int n = 0;
    double* bodyX = nullptr;
    double* bodyY = nullptr;
    double* bodyMass = nullptr;
    double* bodyRadius = nullptr;
    const float** bodyColour = nullptr;
    const float** bodyEmission = nullptr;  // only when starsLight was set at the start
    int* bodyIsStar = nullptr;             // only when starsLight was set at the start
    BodyHandle* bodyHandle = nullptr;      // who the body at each index is
    // Bodies of the run that are no longer in the arrays because they became part of
    // another (a merge): a handle of one finds the body it went into (body_handles.h).
    struct Absorbed {
        BodyHandle body;
        BodyHandle into;
    };
    std::vector<Absorbed> absorbed;
    // The energy the merges so far added to the run (negative when they took it away), which
    // the energy error does not count.
    double mergeEnergyChange = 0.0;
    // After a merge: for every index of the run's first arrays (the order settings.frameBody
    // counts in), the index of that body now, or of the body it went into. Empty before any
    // merge: every index is its own.
    std::vector<int> indexOfStartBody;
    // With starsLight: entry k is the index of the k-th light-giving star in array order, for
    // the first starLightCount stars (at most maxStarLights); the other entries are 0.
    int starIndices[maxStarLights] = {};
    int starLightCount = 0;

    BodyArrays() = default;
    BodyArrays(const BodyArrays&) = delete;
    BodyArrays& operator=(const BodyArrays&) = delete;
    ~BodyArrays();
};

// Builds the arrays from `list` (n = bodyCount, n >= 1), walking from the head. With
// starsLight set it also builds bodyEmission and bodyIsStar and enters the first eight stars
// into starIndices.
std::shared_ptr<BodyArrays> buildBodyArrays(const BodyList& list, bool starsLight);

// The arrays without the body at `removed` (n >= 2): every other body's mass, look, star
// flag, handle and position, in the same order; the absorbed list, the merge energy and the
// start-index map carried over, with `removed` then counting as `into` (an index of `old`).
// The star lights are entered afresh from the stars that are left.
std::shared_ptr<BodyArrays> arraysWithoutBody(const BodyArrays& old, int removed, int into);

// Enters the first maxStarLights stars of the arrays, in array order, into starIndices.
void enterStarLights(BodyArrays& arrays);

// The index now of the body that had index `startIndex` in the run's first arrays; -1 when
// there was none.
int indexOfStartBody(const BodyArrays& arrays, int startIndex);
// An index of the run's first arrays whose body is now at `index` (itself before any merge).
int startIndexOfBody(const BodyArrays& arrays, int index);

// The bodies of `arrays` that readers walk: bodyCount, but never more than n, since the
// BodyList can change (it is cleared when a run ends) while a holder still reads them.
int liveBodyCount(const BodyArrays& arrays);

// Centre of mass of the published positions, summed in index order over bodyCount bodies
// and divided by totalMass. With totalMass 0 (no bodies, or every body massless) the
// division would not give a finite point: the plain mean of the positions is returned
// instead, and the origin when there are no bodies.
double centreOfMassX(const BodyArrays& arrays);
double centreOfMassY(const BodyArrays& arrays);

}  // namespace orbyx
