#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "frames/trail_history.h"
#include "model/body_arrays.h"
#include "model/body_handles.h"
#include "sim/body_merge.h"
#include "sim/system_energy.h"
#include "support/model_fixture.h"

namespace orbyx {
namespace {

class BodyMergeTest : public testing::ModelTest {
protected:
    // Every body's state as the bodies were placed, in array order.
    void takeState(const BodyArrays& arrays) {
        x.clear(), y.clear(), vx.clear(), vy.clear();
        const Body* body = bodyList.head;
        for (int i = 0; i < bodyList.bodyCount; ++i, body = body->next) {
            x.push_back(body->x), y.push_back(body->y);
            vx.push_back(body->vx), vy.push_back(body->vy);
        }
        ASSERT_EQ(static_cast<int>(x.size()), arrays.n);
    }
    MergedRun merge(const BodyArrays& arrays, int a, int b, double softening = 0.0) {
        return mergeBodies(arrays, x.data(), y.data(), vx.data(), vy.data(), a, b, softening);
    }

    std::vector<double> x, y, vx, vy;
};

// A head-on pair becomes one body at its centre of mass with the momentum it had; the
// heavier one's index, handle and look stay, the other bodies keep their order, and a body
// followed by its start index is followed into the merged one.
TEST_F(BodyMergeTest, AHeadOnPairBecomesOneBodyAtItsCentreOfMass) {
    Body* far = addBody(0.0, 50.0, 4.0, 3);
    Body* light = addBody(-1.0, 0.0, 1.0, 4);
    light->vx = 2.0;
    Body* heavy = addBody(2.0, 0.0, 2.0, colourRed);
    heavy->vx = -1.0;
    heavy->radius = 0.7;
    const auto arrays = buildBodyArrays(bodyList, true);
    takeState(*arrays);
    const int iLight = arrayIndexOf(*arrays, light->handle);
    const int iHeavy = arrayIndexOf(*arrays, heavy->handle);
    const int iFar = arrayIndexOf(*arrays, far->handle);
    const double softening = 0.05;
    const MergedRun merged = merge(*arrays, iLight, iHeavy, softening);

    const BodyArrays& after = *merged.arrays;
    ASSERT_EQ(after.n, 2);
    const int survivor = arrayIndexOf(after, heavy->handle);
    ASSERT_GE(survivor, 0);
    EXPECT_EQ(arrayIndexOf(after, light->handle), survivor);
    EXPECT_EQ(after.bodyMass[survivor], arrays->bodyMass[iLight] + arrays->bodyMass[iHeavy]);
    EXPECT_DOUBLE_EQ(merged.x[survivor], 1.0);
    EXPECT_EQ(merged.y[survivor], 0.0);
    EXPECT_EQ(merged.vx[survivor], 0.0);
    EXPECT_EQ(after.bodyRadius[survivor], 0.7);
    EXPECT_EQ(after.bodyColour[survivor], heavy->colour);
    const int farNow = arrayIndexOf(after, far->handle);
    EXPECT_EQ(merged.x[farNow], 0.0);
    EXPECT_EQ(merged.y[farNow], 50.0);
    ASSERT_EQ(after.absorbed.size(), 1u);
    EXPECT_EQ(after.absorbed[0].body, light->handle);
    EXPECT_EQ(after.absorbed[0].into, heavy->handle);
    EXPECT_EQ(indexOfStartBody(after, iLight), survivor);
    EXPECT_EQ(indexOfStartBody(after, iHeavy), survivor);
    EXPECT_EQ(indexOfStartBody(after, iFar), farNow);
    EXPECT_EQ(indexOfStartBody(after, startIndexOfBody(after, farNow)), farNow);

    // What the merge took away is the energy it leaves out of the error.
    const double before =
        systemEnergy(3, arrays->bodyMass, x.data(), y.data(), vx.data(), vy.data(), softening);
    const double afterEnergy = systemEnergy(2, after.bodyMass, merged.x.data(), merged.y.data(),
                                            merged.vx.data(), merged.vy.data(), softening);
    EXPECT_NEAR(after.mergeEnergyChange, afterEnergy - before, 1e-12 * std::abs(before));
}

// A planet that swallows a star becomes a star of the planet's colour; the lights are those
// of the first eight stars that are left, so a ninth star lights once two others merged.
TEST_F(BodyMergeTest, AMergeIntoAStarMakesAStarAndTheLightsAreEnteredAgain) {
    for (int i = 0; i < 9; ++i) {
        addBody(10.0 * i, 0.0, 1.0, colourWhite, true);
    }
    Body* planet = addBody(-5.0, 0.0, 5.0, colourRed);
    const auto arrays = buildBodyArrays(bodyList, true);
    takeState(*arrays);
    ASSERT_EQ(arrays->starLightCount, 8);
    const int iPlanet = arrayIndexOf(*arrays, planet->handle);
    const int iStar = arrays->starIndices[0];
    const MergedRun planetMerge = merge(*arrays, iStar, iPlanet);
    const BodyArrays& intoPlanet = *planetMerge.arrays;
    const int survivor = arrayIndexOf(intoPlanet, planet->handle);
    EXPECT_EQ(intoPlanet.bodyIsStar[survivor], 1);
    EXPECT_EQ(intoPlanet.bodyColour[survivor], planet->colour);
    EXPECT_EQ(intoPlanet.bodyEmission[survivor], arrays->bodyEmission[iStar]);
    EXPECT_EQ(intoPlanet.starLightCount, 8);

    const MergedRun starMerge = merge(*arrays, arrays->starIndices[1], arrays->starIndices[2]);
    const BodyArrays& twoStars = *starMerge.arrays;
    EXPECT_EQ(twoStars.starLightCount, 8);
    for (int k = 0; k < twoStars.starLightCount; ++k) {
        EXPECT_EQ(twoStars.bodyIsStar[twoStars.starIndices[k]], 1) << k;
    }
    // The ninth star is among the lights now.
    const int ninth = arrayIndexOf(twoStars, arrays->bodyHandle[arrays->n - 1]);
    EXPECT_EQ(twoStars.starIndices[7], ninth);
}

// Trails keep the points of the bodies that are left, in their new places.
TEST_F(BodyMergeTest, TrailsKeepThePointsOfTheBodiesThatAreLeft) {
    for (int i = 0; i < 3; ++i) {
        addBody(i, 0.0, 1.0 + i);
    }
    const auto arrays = buildBodyArrays(bodyList, false);
    takeState(*arrays);
    TrailHistory trail(3, 4);
    for (int k = 0; k < 3; ++k) {
        const float xs[3] = {10.0f + k, 20.0f + k, 30.0f + k}, ys[3] = {1.0f, 2.0f, 3.0f};
        appendTrailPoints(trail, xs, ys);
    }
    // Body 1 goes into body 0, the heavier (the newest body, index 0, weighs 3).
    const auto merged = merge(*arrays, 1, 0).arrays;
    const auto kept = trailAfterMerges(trail, *arrays, *merged);
    ASSERT_EQ(kept->bodies, 2);
    const TrailExtent extent = trailExtent(*kept, 4);
    ASSERT_EQ(extent.count, 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(trailPoint(*kept, extent, 0, k).x, 10.0f + k);
        EXPECT_EQ(trailPoint(*kept, extent, 1, k).x, 30.0f + k);
        EXPECT_EQ(trailPoint(*kept, extent, 1, k).y, 3.0f);
    }
}

}  // namespace
}  // namespace orbyx
