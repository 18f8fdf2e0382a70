#include "model/body_arrays.h"

#include <algorithm>
#include <mutex>

#include "model/allocation.h"
#include "model/body_list.h"
#include "model/settings.h"

namespace orbyx {

int starIndices[maxStarLights];
float starLightPositions[maxStarLights][4];
RelaxedAtomic<float> cmDisplayX{0.0f};
RelaxedAtomic<float> cmDisplayY{0.0f};

int liveBodyCount(const BodyArrays& arrays) {
    return std::min(bodyList.bodyCount.get(), arrays.n);
}

namespace {
std::mutex currentArraysMutex;
std::shared_ptr<BodyArrays> currentArrays;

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
    release(displayX);
    release(displayY);
    release(interactX);
    release(interactY);
}

std::shared_ptr<BodyArrays> buildBodyArrays() {
    auto arrays = std::make_shared<BodyArrays>();
    const int n = bodyList.bodyCount;
    const bool starsLight = settings.starsLight != 0;
    arrays->n = n;
    arrays->displayX = allocateArray<float>(n);
    arrays->displayY = allocateArray<float>(n);
    arrays->interactX = allocateArray<float>(n);
    arrays->interactY = allocateArray<float>(n);
    arrays->bodyColour = allocateArray<const float*>(n);
    arrays->bodyRadius = allocateArray<double>(n);
    if (starsLight) {
        arrays->bodyEmission = allocateArray<const float*>(n);
        arrays->bodyIsStar = allocateArray<int>(n);
    }
    arrays->bodyX = allocateArray<double>(n);
    arrays->bodyY = allocateArray<double>(n);
    arrays->bodyMass = allocateArray<double>(n);

    int starsEntered = 0;
    const Body* body = bodyList.head;
    for (int i = 0; i < n; ++i, body = body->next) {
        arrays->displayX[i] = static_cast<float>(body->x * initialDisplayScale);
        arrays->displayY[i] = static_cast<float>(body->y * initialDisplayScale);
        arrays->bodyMass[i] = body->mass;
        arrays->bodyColour[i] = body->colour;
        arrays->bodyRadius[i] = body->radius;
        if (starsLight) {
            arrays->bodyEmission[i] = body->emission;
            arrays->bodyIsStar[i] = body->isStar;
            if (body->isStar != 0 && starsEntered < maxStarLights) {
                starIndices[starsEntered] = i;
                storeRelaxed(starLightPositions[starsEntered][2], 0.0f);
                storeRelaxed(starLightPositions[starsEntered][3], 1.0f);
                ++starsEntered;
            }
        }
    }
    return arrays;
}

void publishBodyArrays(std::shared_ptr<BodyArrays> arrays) {
    std::lock_guard lock(currentArraysMutex);
    currentArrays = std::move(arrays);
}

std::shared_ptr<BodyArrays> currentBodyArrays() {
    std::lock_guard lock(currentArraysMutex);
    return currentArrays;
}

double centreOfMassX(const BodyArrays& arrays) {
    return centreOfMass(arrays, arrays.bodyX);
}
double centreOfMassY(const BodyArrays& arrays) {
    return centreOfMass(arrays, arrays.bodyY);
}

}  // namespace orbyx
