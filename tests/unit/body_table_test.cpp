#include <gtest/gtest.h>

#include "controls/body_table.h"
#include "model/body_handles.h"
#include "support/model_fixture.h"

namespace orbyx {
namespace {

using BodyTableTest = testing::ModelTest;

// Bodies are numbered as placed, 1 the oldest, also in a run's rows and after a deletion
// closes the gap in the list order.
TEST_F(BodyTableTest, RowsNumberTheBodiesAsPlacedAndMeasureFromTheCentreOfMass) {
    Body* a = addBody(-3, 0, 1);
    Body* b = addBody(1, 0, 3);
    b->vx = 3;
    b->vy = 4;
    const std::vector<BodyRow> rows = placedBodyRows(bodyList);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].handle, b->handle);
    EXPECT_EQ(rows[0].number, 2);
    EXPECT_EQ(rows[1].number, 1);
    EXPECT_EQ(rows[0].speed, 5.0);
    EXPECT_EQ(rows[1].distanceFromCentreOfMass, 3.0);  // the centre of mass is at x = 0
    EXPECT_EQ(rows[0].distanceFromCentreOfMass, 1.0);

    BodyStates states;
    states.handles = {b->handle, a->handle};
    states.mass = {b->mass, a->mass};
    states.x = {2, -6};
    states.y = {0, 0};
    states.vx = {0, 0};
    states.vy = {1, -3};
    const std::vector<BodyRow> live = liveBodyRows(bodyList, states);
    EXPECT_EQ(live[1].number, 1);
    EXPECT_EQ(live[1].x, -6.0);
    EXPECT_EQ(live[1].distanceFromCentreOfMass, 6.0);
}

TEST_F(BodyTableTest, DeletingKeepsTheOrderOfTheOthersAndCountsAgain) {
    Body* a = addBody(0, 0, 1, colourRed, true);
    Body* b = addBody(1, 0, 2, colourRed, true);
    Body* c = addBody(2, 0, 4);
    const BodyHandle kept[] = {c->handle, a->handle};
    const BodyHandle gone[] = {b->handle};
    deleteBodies(bodyList, gone);
    ASSERT_EQ(bodyList.bodyCount, 2);
    EXPECT_EQ(bodyList.head.get()->handle, kept[0]);
    EXPECT_EQ(bodyList.head.get()->next->handle, kept[1]);
    EXPECT_EQ(bodyList.totalMass, 1.0 * massScale + 4.0 * massScale);
    EXPECT_EQ(bodyList.starCount, 1);
}

// A star made in the table takes the next light; a planet keeps its light number, as
// makeStar with 0 does.
TEST_F(BodyTableTest, TypeAndColourCellsTakeTheirNames) {
    addBody(0, 0, 1, colourRed, true);
    Body* planet = addBody(1, 0, 1);
    const auto columns = bodyColumns();
    EXPECT_FALSE(editBodyCell(bodyList, *planet, columns[1], "star"));
    EXPECT_EQ(planet->isStar, 1);
    EXPECT_EQ(planet->lightNumber, 2);
    EXPECT_FALSE(editBodyCell(bodyList, *planet, columns[2], "Cyan"));
    EXPECT_EQ(planet->colourIndex, 1);
    EXPECT_EQ(planet->emission, colourTable[1].emission);
    EXPECT_FALSE(editBodyCell(bodyList, *planet, columns[1], "Planet"));
    EXPECT_EQ(planet->isStar, 0);
    EXPECT_FALSE(columns[0].editable) << "the number is not a body's to change";
}

}  // namespace
}  // namespace orbyx
