/*
 * Tests the model beneath the simulation: the ring of bodies, their masses and star lights, the
 * arrays built from the ring for a run, the colour table, zero-filled allocation and the default
 * settings. Bodies are added to the global list, and buildBodyArrays lays them out with the newest
 * at index 0. The tests write positions into those arrays directly, standing in for a running
 * simulation. Array indices therefore run opposite to the order in which a test adds its bodies.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "frames/frame_records.h"
#include "model/allocation.h"
#include "model/colour_table.h"
#include "scenario/scenario_lights.h"
#include "support/model_fixture.h"

namespace orbyx {
namespace {

using BodyListTest = testing::ModelTest;

// A single body is its own neighbour both ways, so walking the ring never meets a null link.
TEST_F(BodyListTest, FirstBodyIsARingOfOne) {
    Body* out = nullptr;
    Body* a = createBody(&out, 1.0, 2.0, 0.5, colourTable[0].colour, 1.0, 0);
    EXPECT_EQ(out, a);
    EXPECT_EQ(a->prev, a);
    EXPECT_EQ(a->next, a);
    EXPECT_EQ(bodyList.head.get(), a);
    EXPECT_EQ(a->vx, 0.0);
    EXPECT_EQ(a->isStar, 0);
}

TEST_F(BodyListTest, NewestBodyIsTheHeadAndTheRingIsLinkedBothWays) {
    Body* a = addBody(0, 0, 1);
    Body* b = addBody(1, 0, 1);
    Body* c = addBody(2, 0, 1);
    // Following next from the head goes from newest to oldest and then wraps, so the oldest body
    // points on to the head and the head points back to the oldest.
    EXPECT_EQ(testing::walkFromHead(), (std::vector<const Body*>{c, b, a}));
    EXPECT_EQ(c->prev, a);
    EXPECT_EQ(a->next, c);
    EXPECT_EQ(b->prev, c);
    EXPECT_EQ(a->prev, b);
    EXPECT_EQ(bodyList.bodyCount, 3);

    auto arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
    EXPECT_EQ(arrays->bodyMass[0], c->mass);
    EXPECT_EQ(arrays->bodyX[0], 0.0);  // zero until the first frame is published
}

TEST_F(BodyListTest, MassIsScaledAndSummedIntoTotalMass) {
    Body* a = addBody(0, 0, 1);
    EXPECT_EQ(a->mass, 8167010000000000.0);
    addBody(0, 0, 3);
    // The total adds up scaled masses, not the values passed in: 1 and 3 make 4 units of
    // 8.16701e15.
    EXPECT_EQ(bodyList.totalMass, 4 * 8167010000000000.0);
}

TEST_F(BodyListTest, StarNumbersGiveLightNamesThatWrapAfterEight) {
    const struct {
        int starNumber;
        // Star 1 gets 16384, the first OpenGL light, and star 9 starts over after eight. Zero and
        // negative numbers also fall back to the first light.
        int lightId;
    } cases[] = {{1, 16384}, {2, 16385}, {8, 16391}, {9, 16384}, {0, 16384}, {-3, 16384}};
    for (const auto& c : cases) {
        Body* body = addBody(0, 0, 1);
        makeStar(body, 1, colourTable[1].emission, c.starNumber);
        EXPECT_EQ(fileLightId(body->lightNumber), c.lightId) << "star number " << c.starNumber;
        EXPECT_EQ(body->isStar, 1);
        EXPECT_EQ(body->emission, colourTable[1].emission);
    }
}

TEST_F(BodyListTest, MakeStarWithZeroClearsOnlyTheStarFlag) {
    Body* body = addBody(0, 0, 1, 4, true);
    // The emission and star number passed along with a zero flag are ignored: the body keeps the
    // emission of colour 4 and its first light.
    makeStar(body, 0, colourTable[0].emission, 5);
    EXPECT_EQ(body->isStar, 0);
    EXPECT_EQ(body->emission, colourTable[4].emission);
    EXPECT_EQ(fileLightId(body->lightNumber), glLight0);
}

TEST_F(BodyListTest, ClearBodiesEmptiesTheListButKeepsStarCount) {
    addBody(0, 0, 1, 0, true);
    addBody(0, 0, 1, 0, true);
    addBody(0, 0, 1);
    clearBodies(bodyList);
    EXPECT_EQ(bodyList.bodyCount, 0);
    EXPECT_EQ(bodyList.totalMass, 0.0);
    EXPECT_EQ(bodyList.head.get(), nullptr);
    // The star count outlives the bodies, so it must not be taken as the number of stars now in
    // the list.
    EXPECT_EQ(bodyList.starCount, 2);
}

TEST_F(BodyListTest, CentreOfMassWeighsThePublishedPositions) {
    addBody(0, 0, 1);
    addBody(4, 0, 3);
    auto arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
    // Index 0 is the newest body (mass 3 at x = 4).
    arrays->bodyX[0] = 4.0;
    // The heavy body is at index 0, so x is (3 * 4 + 1 * 0) / 4 = 3 and y is (3 * 2 + 1 * 0) / 4 =
    // 1.5. The y of index 1 is still the zero it was built with.
    arrays->bodyX[1] = 0.0;
    arrays->bodyY[0] = 2.0;
    EXPECT_DOUBLE_EQ(centreOfMassX(*arrays), 3.0);
    EXPECT_DOUBLE_EQ(centreOfMassY(*arrays), 1.5);
}

// With no total mass to divide by, the plain mean is used: (4 + 2) / 2 and (6 + 0) / 2 are both 3.
TEST_F(BodyListTest, CentreOfMassOfMasslessBodiesIsTheirMeanPosition) {
    addBody(2, 0, 0);
    addBody(4, 6, 0);
    auto arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
    arrays->bodyX[0] = 4.0;
    arrays->bodyX[1] = 2.0;
    arrays->bodyY[0] = 6.0;
    EXPECT_DOUBLE_EQ(centreOfMassX(*arrays), 3.0);
    EXPECT_DOUBLE_EQ(centreOfMassY(*arrays), 3.0);

    // The arrays still hold their positions, yet the result becomes 0, because it also depends on
    // the list that was just emptied.
    clearBodies(bodyList);  // the end of a run: no bodies, no mass
    EXPECT_EQ(centreOfMassX(*arrays), 0.0);
    EXPECT_EQ(centreOfMassY(*arrays), 0.0);
}

TEST_F(BodyListTest, RunWithoutStarLightingBuildsNoStarArraysAndNoLights) {
    settings.starsLight = 0;
    addBody(0, 0, 1, 2, true);
    auto arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
    // Readers must expect null star arrays in such a run, even though the list contains a star.
    EXPECT_EQ(arrays->bodyEmission, nullptr);
    EXPECT_EQ(arrays->bodyIsStar, nullptr);
    EXPECT_EQ(arrays->starLightCount, 0);
    EXPECT_EQ(DisplayFrame(*arrays).starLightPositions[0][3], 0.0f);
}

TEST_F(BodyListTest, OnlyTheFirstEightStarsInArrayOrderGetLights) {
    for (int i = 0; i < 12; ++i) {
        // Body i ends up at index 11 - i, so the ten stars are at 0 to 7, 10 and 11, and the last
        // two stay without a light.
        addBody(i, 0, 1, 0, i != 2 && i != 3);  // bodies 2 and 3 (array index 9, 8) are planets
    }
    auto arrays = buildBodyArrays(bodyList, settings.starsLight != 0);
    const DisplayFrame frame(*arrays);
    // Array order is newest first: indices 0..7 are bodies 11..4, all stars.
    EXPECT_EQ(arrays->starLightCount, maxStarLights);
    for (int k = 0; k < maxStarLights; ++k) {
        EXPECT_EQ(arrays->starIndices[k], k);
        EXPECT_EQ(frame.starLightPositions[k][2], 0.0f);
        // The fourth component is 1 for a light in use, against 0 when no star has one.
        EXPECT_EQ(frame.starLightPositions[k][3], 1.0f);
    }
    EXPECT_EQ(arrays->bodyIsStar[8], 0);
    // A star past the eighth is still marked as a star; it only lacks a light.
    EXPECT_EQ(arrays->bodyIsStar[10], 1);
    EXPECT_EQ(arrays->bodyEmission[0], colourTable[0].emission);
}

TEST_F(BodyListTest, ColourTableHoldsTheSevenNamedColours) {
    const char* names[] = {"White", "Cyan", "Red", "Green", "Blue", "Magenta", "Yellow"};
    // The order matters, because colours are chosen by index into this table.
    for (int i = 0; i < colourCount; ++i) {
        EXPECT_STREQ(colourTable[i].name, names[i]);
        EXPECT_EQ(colourTable[i].colour[3], 0.8f);
        EXPECT_EQ(colourTable[i].emission[3], 0.0f);
    }
    EXPECT_EQ(colourTable[6].emission[2], 0.2f);
}

TEST(AllocationTest, BlocksAreZeroFilledAndNullReleaseIsIgnored) {
    auto* block = allocateArray<double>(64);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(block[i], 0.0);
    }
    release(block);
    // Releasing null is allowed, so callers need no check of their own.
    release(nullptr);
}

TEST(AllocationDeathTest, ImpossibleRequestEndsTheProcessWithAllocationError) {
    // On a 64-bit platform this asks for (2^61 - 1) * 16 bytes, more than size_t can hold. The
    // death test runs it in a child process, so the exit does not end the other tests.
    EXPECT_EXIT(allocateZeroed(static_cast<std::size_t>(-1) / 8, 16), ::testing::ExitedWithCode(1),
                "Allocation error");
}

TEST(SettingsTest, StartsWithTheDefaults) {
    // The settings are global and other tests change them, so they are reset before being
    // compared.
    resetSettingsToDefaults();
    EXPECT_EQ(settings.timeStep, 0.001);
    EXPECT_EQ(settings.accuracy, 0.01);
    EXPECT_EQ(settings.softening, 0.05);
    EXPECT_EQ(settings.ringCount, 10);
    EXPECT_EQ(settings.frameCommand, 40005);
    EXPECT_EQ(settings.cameraTranslate, -15.0f);
    EXPECT_EQ(settings.cameraRotate, -85.0f);
    EXPECT_EQ(settings.fieldOfView, 70.0);
    EXPECT_EQ(settings.nearPlane, 0.1);
    EXPECT_EQ(settings.farPlane, 50.0);
    EXPECT_EQ(settings.maxRadius, 0.5);
    EXPECT_EQ(settings.slices, 10);
    EXPECT_EQ(settings.stacks, 10);
    EXPECT_EQ(settings.smoothShading, 1);
    EXPECT_EQ(settings.starsLight, 1);
    EXPECT_EQ(settings.fogExponential, 0);
    EXPECT_EQ(settings.fogDensity, 0.02f);
    EXPECT_EQ(settings.showCM, 0);
}

}  // namespace
}  // namespace orbyx
