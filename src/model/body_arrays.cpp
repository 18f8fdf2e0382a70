#include "model/body_arrays.h"

#include <algorithm>

#include "model/allocation.h"
#include "model/body_list.h"

namespace orbyx {

int liveBodyCount(const BodyArrays& arrays) {
    return std::min(bodyList.bodyCount.get(), arrays.n);
}

namespace {

double centreOfMass(const BodyArrays& arrays, const double* positions) {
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
}  // namespace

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
    auto arrays = std::make_shared<BodyArrays>();
    const int n = list.bodyCount;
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

    const Body* body = list.head;
    for (int i = 0; i < n; ++i, body = body->next) {
        arrays->bodyMass[i] = body->mass;
        arrays->bodyColour[i] = body->colour;
        arrays->bodyRadius[i] = body->radius;
        arrays->bodyHandle[i] = body->handle;
        if (starsLight) {
            arrays->bodyEmission[i] = body->emission;
            arrays->bodyIsStar[i] = body->isStar;
            if (body->isStar != 0 && arrays->starLightCount < maxStarLights) {
                arrays->starIndices[arrays->starLightCount] = i;
                ++arrays->starLightCount;
            }
        }
    }
    return arrays;
}

double centreOfMassX(const BodyArrays& arrays) {
    return centreOfMass(arrays, arrays.bodyX);
}
double centreOfMassY(const BodyArrays& arrays) {
    return centreOfMass(arrays, arrays.bodyY);
}

}  // namespace orbyx
