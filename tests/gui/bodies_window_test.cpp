/*
 * Drives the table of bodies through a running ControlWindow and checks it against the global
 * bodyList, the shared selection and the undo history. The tests load a copy of the two-body
 * fixture, open the window by its command and find a body's row from its BodyHandle, since sorting
 * and edits may move rows. Typed text goes into a cell as item text, and the events queued by it
 * are served before the checks. Edits and deletions count only before the run has started or after
 * Reset to Start.
 */
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/bodies_window.h"
#include "controls/view_commands.h"
#include "gui/control_window_fixture.h"
#include "gui/view_waits.h"
#include "model/body_handles.h"
#include "view3d/render_window.h"

namespace orbyx {
namespace {

// Column indices of the table, as bodyColumns() lists them.
enum Column { Number, Type, Colour, Mass, Size, X, Y, Vx, Vy, Speed, DistanceFromCm };

class BodiesWindowTest : public ControlWindowTest {
protected:
    BodiesWindow& openBodies(ControlWindow& window) {
        window.executeCommand(cmdViewBodies);
        BodiesWindow* bodies = window.bodiesWindow();
        EXPECT_NE(bodies, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(bodies));
        return *bodies;
    }
    static QString cell(const BodiesWindow& bodies, int row, Column column) {
        return bodies.table()->item(row, column)->text();
    }
    // The row that shows the body of `handle`, -1 for none.
    static int rowOf(const BodiesWindow& bodies, BodyHandle handle) {
        // Searches the rows afresh at each call, because a row number holds only until the next
        // sort, edit or frame moves the body elsewhere.
        for (int r = 0; r < bodies.table()->rowCount(); ++r) {
            if (bodies.handleAt(r) == handle) {
                return r;
            }
        }
        // No row is an ordinary result here: the wait for a moving body treats it as "not yet" and
        // polls again.
        return -1;
    }
    // Setting the item's text makes QTableWidget report a changed item, as a finished edit in the
    // cell does. The queued events are served before returning, so the caller can check the model
    // and the messages at once.
    static void type(BodiesWindow& bodies, int row, Column column, const char* text) {
        bodies.table()->item(row, column)->setText(QString::fromLatin1(text));
        runQueuedCommands();
    }
};

TEST_F(BodiesWindowTest, TheTableShowsThePlacedBodiesSortsAndFollowsTheRun) {
    ControlWindow& window = start(copyFixture(folder_.path() / "scene.orx").string());
    BodiesWindow& bodies = openBodies(window);
    EXPECT_EQ(bodies.windowTitle(), "Orbyx - Bodies");
    ASSERT_EQ(bodies.table()->rowCount(), 2);
    const QStringList titles = {"#",  "Type",  "Colour",          "Mass", "Size", "x", "y", "vx",
                                "vy", "Speed", "Distance from CM"};
    for (int c = 0; c < titles.size(); ++c) {
        EXPECT_EQ(bodies.table()->horizontalHeaderItem(c)->text(), titles[c]);
    }
    // The oldest body, the first line of the file, is number 1.
    const Body* newest = bodyList.head.get();
    // New bodies go to the head of the list, so with two bodies the head is the last line of the
    // file and has number 2.
    const int newestRow = rowOf(bodies, newest->handle);
    ASSERT_GE(newestRow, 0);
    EXPECT_EQ(cell(bodies, newestRow, Number), "2");
    EXPECT_EQ(cell(bodies, newestRow, X), QString::asprintf("%g", newest->x));
    EXPECT_EQ(cell(bodies, newestRow, Type), newest->isStar != 0 ? "Star" : "Planet");

    // The check asks the items' own operator<, the one sortItems uses. Equal values pass; it fails
    // only when the first row is strictly smaller than the second in descending order.
    for (const Column column : {Mass, X, Speed, DistanceFromCm, Colour}) {
        bodies.table()->sortItems(column, Qt::DescendingOrder);
        const QTableWidgetItem* first = bodies.table()->item(0, column);
        const QTableWidgetItem* second = bodies.table()->item(1, column);
        EXPECT_FALSE(*first < *second) << column;
    }

    // During the run the table follows the frames.
    const QString before = cell(bodies, rowOf(bodies, newest->handle), X);
    clickToolbarButton(*window.views().renderWindow(), cmdRun);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The row is looked up again at each poll, since the table is still sorted and
            // changing values can move the body.
            const int row = rowOf(bodies, newest->handle);
            return row >= 0 && cell(bodies, row, X) != before;
        },
        testing::waitMs));
    EXPECT_FALSE(bodies.table()->item(0, Mass)->flags() & Qt::ItemIsEditable)
        << "no edits once the run has started";
}

TEST_F(BodiesWindowTest, RowsAndViewsShareOneSelection) {
    ControlWindow& window = start(copyFixture(folder_.path() / "scene.orx").string());
    BodiesWindow& bodies = openBodies(window);
    // The head is the newest of the two bodies, so the one after it is the oldest.
    const BodyHandle oldest = bodyList.head.get()->next->handle;
    bodies.table()->selectRow(rowOf(bodies, oldest));
    EXPECT_EQ(window.views().selection().bodies, std::vector<BodyHandle>{oldest});

    // A click with the Select tool in the top-down view selects the row.
    InteractWindow& topDown = *window.views().interactWindow();
    clickToolbarButton(topDown, cmdSelect);
    // The Select tool must be chosen first, as a left click can otherwise place a body. The point
    // lies two pixels from the left edge, away from both bodies, so the click empties the
    // selection.
    QTest::mouseClick(topDown.glView(), Qt::LeftButton, {}, QPoint(2, 200));
    EXPECT_TRUE(window.views().selection().bodies.empty());
    EXPECT_TRUE(bodies.table()->selectionModel()->selectedRows().isEmpty());
}

// The cells take what the pages take, with their messages; every change is one step of the
// history and marks the system unsaved.
TEST_F(BodiesWindowTest, EditsAreValidatedMarkedUnsavedAndUndone) {
    ControlWindow& window = start(copyFixture(folder_.path() / "scene.orx").string());
    BodiesWindow& bodies = openBodies(window);
    const BodyHandle handle = bodyList.head.get()->handle;
    const double mass = findBody(bodyList, handle)->mass;

    struct Refusal {
        Column column;
        const char* text;
        const char* message;
    };
    // The entries probe the limits: Mass takes 0 but not -1, Size does not take 0, and 1e999 is
    // beyond the largest double (about 1.8e308), so even a column for any number refuses it.
    const Refusal refusals[] = {
        {Mass, "abc", "Mass must be a number of 0 or more; \"abc\" was not applied."},
        {Mass, "-1", "Mass must be a number of 0 or more; \"-1\" was not applied."},
        {Size, "0", "Size must be a number above 0; \"0\" was not applied."},
        {X, "1e999", "x must be any number; \"1e999\" was not applied."},
        {Type, "moon", "Type must be Star or Planet; \"moon\" was not applied."},
        {Colour, "Purple",
         "Colour must be one of White, Cyan, Red, Green, Blue, Magenta, Yellow; \"Purple\" was "
         "not applied."},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.text);
        scripted_.dialogs.clear();
        type(bodies, rowOf(bodies, handle), refusal.column, refusal.text);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, refusal.message);
        // A refused entry must not count as a change, or the undo steps counted further down would
        // no longer match the edits.
        EXPECT_FALSE(window.hasUnsavedChanges());
    }
    EXPECT_EQ(findBody(bodyList, handle)->mass, mass);
    EXPECT_EQ(cell(bodies, rowOf(bodies, handle), Mass), QString::asprintf("%g", mass));

    // Three accepted edits make three history steps. The colour is taken in any case and shown in
    // its listed spelling: "blue" becomes index 4, counting White 0, Cyan 1, Red 2, Green 3, Blue
    // 4.
    type(bodies, rowOf(bodies, handle), Mass, "5e17");
    type(bodies, rowOf(bodies, handle), Colour, "blue");
    type(bodies, rowOf(bodies, handle), Vy, "250");
    const Body* edited = findBody(bodyList, handle);
    EXPECT_EQ(edited->mass, 5e17);
    EXPECT_EQ(edited->colourIndex, 4);
    EXPECT_EQ(edited->vy, 250.0);
    EXPECT_TRUE(window.hasUnsavedChanges());
    EXPECT_EQ(cell(bodies, rowOf(bodies, handle), Colour), "Blue");

    // One undo for each edit leads back to the loaded state, which also clears the unsaved mark.
    for (int i = 0; i < 3; ++i) {
        window.executeCommand(cmdEditUndo);
    }
    EXPECT_EQ(findBody(bodyList, handle)->mass, mass);
    EXPECT_FALSE(window.hasUnsavedChanges());
    EXPECT_EQ(cell(bodies, rowOf(bodies, handle), Mass), QString::asprintf("%g", mass));
}

TEST_F(BodiesWindowTest, DeleteRemovesTheSelectedBodiesUntilUndo) {
    ControlWindow& window = start(copyFixture(folder_.path() / "scene.orx").string());
    BodiesWindow& bodies = openBodies(window);
    const BodyHandle newest = bodyList.head.get()->handle;
    bodies.table()->selectRow(rowOf(bodies, newest));
    bodies.table()->setFocus();
    pressKey(bodies.table(), Qt::Key_Delete);
    ASSERT_EQ(bodyList.bodyCount, 1);
    EXPECT_EQ(findBody(bodyList, newest), nullptr);
    EXPECT_EQ(bodies.table()->rowCount(), 1);
    EXPECT_TRUE(window.hasUnsavedChanges());
    EXPECT_TRUE(window.views().selection().bodies.empty());

    window.executeCommand(cmdEditUndo);
    EXPECT_EQ(bodyList.bodyCount, 2);
    EXPECT_EQ(bodies.table()->rowCount(), 2);
    EXPECT_NE(findBody(bodyList, newest), nullptr) << "the same body, by its handle";

    // After a run, Reset to Start makes the bodies editable again.
    clickToolbarButton(*window.views().renderWindow(), cmdRun);
    // Stopping is not enough to unlock the bodies: the Delete key below must still do nothing
    // until Reset to Start.
    clickToolbarButton(*window.views().renderWindow(), cmdStop);
    bodies.table()->selectRow(0);
    pressKey(bodies.table(), Qt::Key_Delete);
    EXPECT_EQ(bodyList.bodyCount, 2) << "no deletion once the run has started";
    window.executeCommand(cmdFileResetToStart);
    // Refreshes by hand, so the check does not depend on when the table next updates itself.
    bodies.refresh();
    EXPECT_TRUE(bodies.table()->item(0, Mass)->flags() & Qt::ItemIsEditable);
}

}  // namespace
}  // namespace orbyx
