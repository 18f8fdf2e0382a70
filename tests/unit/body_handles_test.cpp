/*
 * Tests body identity and the undo history built on it: handles name a body through list changes,
 * merges, saves and snapshots, and a history of snapshots steps back and forth. The handle tests
 * work on the shared `bodyList`, which the fixture empties before and after each of them. The
 * history tests touch no list; they feed hand-made snapshots to a local `SystemHistory`, where
 * `record` moves to a new state and `undo` and `redo` move between the states kept.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/body_handles.h"
#include "model/system_history.h"
#include "model/system_snapshot.h"
#include "scenario/scenario_file.h"
#include "support/model_fixture.h"
#include "support/temp_folder.h"

namespace orbyx {
namespace {

using BodyHandleTest = testing::ModelTest;

// Newest body first. The handles are copied out, so the result can still be compared after the
// list is cleared or reloaded.
std::vector<BodyHandle> handlesInListOrder() {
    std::vector<BodyHandle> handles;
    for (const Body* body : testing::walkFromHead()) {
        handles.push_back(body->handle);
    }
    return handles;
}

TEST_F(BodyHandleTest, EveryBodyGetsAHandleNeverGivenBefore) {
    Body* a = addBody(0, 0, 1);
    Body* b = addBody(1, 0, 1);
    EXPECT_TRUE(a->handle);
    EXPECT_NE(a->handle, b->handle);
    const BodyHandle first = a->handle;
    const BodyHandle second = b->handle;
    clearBodies(bodyList);
    // Created in an emptied list, so this shows that clearing does not restart the handles.
    Body* c = addBody(0, 0, 1);
    EXPECT_NE(c->handle, first);
    EXPECT_NE(c->handle, second);
    EXPECT_EQ(findBody(bodyList, first), nullptr);
    EXPECT_EQ(findBody(bodyList, BodyHandle{}), nullptr);
}

TEST_F(BodyHandleTest, AHandleFindsItsBodyInTheListAndInTheRunArrays) {
    Body* a = addBody(0, 0, 1);
    Body* b = addBody(1, 0, 2);
    Body* c = addBody(2, 0, 3);
    EXPECT_EQ(findBody(bodyList, b->handle), b);
    // New bodies go in at the head: c is at 0, b at 1 and a, the oldest, at 2.
    EXPECT_EQ(listIndexOf(bodyList, a->handle), 2);
    EXPECT_EQ(listIndexOf(bodyList, c->handle), 0);
    const auto arrays = buildBodyArrays(bodyList, true);
    for (const Body* body : {a, b, c}) {
        // The index is looked up by handle, so the check relies on no particular order in the
        // arrays.
        const int index = arrayIndexOf(*arrays, body->handle);
        ASSERT_GE(index, 0);
        EXPECT_EQ(arrays->bodyMass[index], body->mass);
    }
    EXPECT_EQ(arrayIndexOf(*arrays, BodyHandle{}), -1);
}

// A merged body keeps the heavier one's handle; the lighter one's handle then finds it, also
// after it merged again.
TEST_F(BodyHandleTest, AHandleOfAnAbsorbedBodyFindsTheBodyItWentInto) {
    Body* light = addBody(0, 0, 1);
    Body* middle = addBody(1, 0, 2);
    Body* heavy = addBody(2, 0, 3);
    auto arrays = buildBodyArrays(bodyList, false);
    // Each pair is the absorbed body, then the one it went into. Finding `light` takes two hops:
    // to `middle`, then to `heavy`.
    arrays->absorbed.push_back({light->handle, middle->handle});
    arrays->absorbed.push_back({middle->handle, heavy->handle});
    // The compacted arrays of the run hold the heavy body alone.
    arrays->n = 1;
    // The slots past `n` are not cleared here, so a lookup has to stop at `n`.
    arrays->bodyHandle[0] = heavy->handle;
    EXPECT_EQ(arrayIndexOf(*arrays, light->handle), 0);
    EXPECT_EQ(arrayIndexOf(*arrays, middle->handle), 0);
    EXPECT_EQ(arrayIndexOf(*arrays, BodyHandle{light->handle.id + 1000}), -1);
}

TEST_F(BodyHandleTest, SavingKeepsTheHandlesAndALoadGivesNewOnes) {
    addBody(0, 0, 1);
    addBody(5, 0, 2, 4, true);
    const std::vector<BodyHandle> before = handlesInListOrder();
    const testing::TempFolder folder;
    const std::string path = (folder.path() / "two.orx").string();
    ASSERT_FALSE(writeScenario(path, settings, bodyList));
    EXPECT_EQ(handlesInListOrder(), before);

    const ScenarioRead read = readScenario(path);
    ASSERT_FALSE(read.error);
    applyScenario(read, settings, bodyList);
    // Still two, not four: applying a scenario replaces the bodies in the list.
    ASSERT_EQ(bodyList.bodyCount, 2);
    for (const BodyHandle handle : handlesInListOrder()) {
        EXPECT_TRUE(handle);
        EXPECT_EQ(std::count(before.begin(), before.end(), handle), 0);
    }
}

TEST_F(BodyHandleTest, ASnapshotRestoresTheSameBodiesOrderAndTotals) {
    addBody(0, 0, 1);
    Body* star = addBody(3, 4, 7, 6, true);
    star->vx = 0.1;
    const BodyHandle starHandle = star->handle;
    addBody(-2, 1, 100);
    const SystemSnapshot snapshot = takeSnapshot(bodyList, 1);
    const double totalMass = bodyList.totalMass;
    const std::vector<BodyHandle> handles = handlesInListOrder();

    clearBodies(bodyList);
    // A wrong count and a foreign body, so the restore has to overwrite the totals as well as the
    // bodies.
    bodyList.starCount = 5;
    addBody(9, 9, 9);
    EXPECT_FALSE(sameBodies(snapshot, bodyList));
    restoreSnapshot(snapshot, bodyList);
    EXPECT_TRUE(sameBodies(snapshot, bodyList));
    EXPECT_EQ(handlesInListOrder(), handles);
    EXPECT_EQ(bodyList.totalMass, totalMass);
    EXPECT_EQ(bodyList.starCount, 1);
    ASSERT_NE(findBody(bodyList, starHandle), nullptr);
    EXPECT_EQ(findBody(bodyList, starHandle)->vx, 0.1);
}

TEST_F(BodyHandleTest, RecountingAfterADeletionSumsOldestFirstAndCountsTheStars) {
    addBody(0, 0, 1, colourRed, true);
    addBody(1, 0, 2);
    addBody(2, 0, 4, colourRed, true);
    SystemSnapshot snapshot = takeSnapshot(bodyList, 1);
    // The snapshot lists the newest body first, so this removes the star of mass 4 and leaves
    // masses 2 and 1, one of them a star.
    snapshot.bodies.erase(snapshot.bodies.begin());
    recountTotals(snapshot);
    EXPECT_EQ(snapshot.totalMass, 1.0 * massScale + 2.0 * massScale);
    EXPECT_EQ(snapshot.starCount, 1);
}

// Equal arguments give equal snapshots, which `record` refuses as no change; a different count or
// lighting makes a new state.
SystemSnapshot snapshotOf(int bodies, int starsLight = 1) {
    SystemSnapshot snapshot;
    for (int i = 0; i < bodies; ++i) {
        Body body{};
        body.x = i;
        body.handle = BodyHandle{static_cast<std::uint64_t>(i + 1)};
        snapshot.bodies.push_back(body);
    }
    snapshot.starsLight = starsLight;
    return snapshot;
}

TEST(SystemHistoryTest, UndoAndRedoWalkTheStatesAndARecordDropsTheRedos) {
    SystemHistory history;
    history.reset(snapshotOf(0));
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.record(snapshotOf(0)));
    EXPECT_TRUE(history.record(snapshotOf(1)));
    EXPECT_TRUE(history.record(snapshotOf(2)));
    EXPECT_TRUE(history.record(snapshotOf(2, 0)));  // the star lighting alone is a change
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(history.current().bodies.size(), 1u);
    EXPECT_TRUE(history.canRedo());
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(history.current().bodies.size(), 2u);
    EXPECT_TRUE(history.record(snapshotOf(5)));
    EXPECT_FALSE(history.canRedo());
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(history.current().bodies.size(), 2u);
    // The dropped state also had two bodies; only the lighting tells it from this one.
    EXPECT_EQ(history.current().starsLight, 1);
}

TEST(SystemHistoryTest, TheSavedPointIsOneStateAndIsLostWhenItsBranchIsDropped) {
    SystemHistory history;
    history.reset(snapshotOf(0));
    EXPECT_TRUE(history.atSavedPoint());
    history.record(snapshotOf(1));
    EXPECT_FALSE(history.atSavedPoint());
    history.undo();
    EXPECT_TRUE(history.atSavedPoint());
    history.redo();
    history.markSaved();
    history.undo();
    EXPECT_FALSE(history.atSavedPoint());
    // A new change after the undo drops the saved state: no road leads back to it.
    history.record(snapshotOf(3));
    history.undo();
    EXPECT_FALSE(history.atSavedPoint());
    // This state took the place of the saved one, one step after the start, and must not pass for
    // it.
    history.redo();
    EXPECT_FALSE(history.atSavedPoint());
}

TEST(SystemHistoryTest, TheOldestStatesGoWhenTheHistoryHoldsTooManyBodies) {
    SystemHistory history;
    history.reset(snapshotOf(0));
    // Just over a quarter of the limit, so four states never fit. With a limit of 4000 this is
    // 1001: the last three hold 1004 + 1005 + 1006 = 3015, and a fourth would make 4018.
    const int bodiesEach = static_cast<int>(historyBodyLimit / 4) + 1;
    for (int i = 0; i < 6; ++i) {
        history.record(snapshotOf(bodiesEach + i));
    }
    int undos = 0;
    while (history.undo()) {
        ++undos;
    }
    // Three states remain, hence two undos, ending at the fourth recorded (i = 3).
    EXPECT_EQ(undos, 2);
    EXPECT_EQ(history.current().bodies.size(), static_cast<std::size_t>(bodiesEach + 3));
}

}  // namespace
}  // namespace orbyx
