#pragma once

#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

#include "controls/body_selection.h"
#include "controls/body_table.h"
#include "sim/run.h"

namespace orbyx {

// What the Bodies window asks of the window that owns it.
struct BodiesWindowHost {
    // The current run, or null.
    std::function<Run*()> currentRun;
    // The run's selection; the window selects its rows and sets it from them.
    std::function<BodySelection&()> selection;
    // The selection was set from the table: the views draw it.
    std::function<void()> selectionChanged;
    // An edit or a deletion changed the placed bodies: one step of the history.
    std::function<void()> bodiesEdited;
};

// View > Bodies: a table of the current run's bodies (number, type, colour, mass, size,
// position, velocity, speed, distance from the centre of mass), sortable by any column. Before
// the run's first Run (and after Reset to Start) it shows the bodies as placed and its cells
// edit them, with the pages' messages for what a cell refuses; Delete removes the selected
// bodies. During a run it follows the run's frames at the readouts' pace. Selecting rows
// selects the bodies in both views, and the views' selection selects the rows.
class BodiesWindow final : public QWidget {
public:
    BodiesWindow(QWidget* owner, BodiesWindowHost host);

    // Shows the bodies as they are now (kept while a cell is being edited).
    void refresh();
    // Selects the rows of the run's selection.
    void showSelection();
    QTableWidget* table() const { return table_; }
    // The body shown in a row.
    BodyHandle handleAt(int row) const;
    // Removes the bodies of the selected rows, before a run; the Delete key.
    void deleteSelected();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool editable() const;
    void fill(const std::vector<BodyRow>& rows);
    void cellEdited(QTableWidgetItem* item);
    void rowsSelected();

    BodiesWindowHost host_;
    QTableWidget* table_;
    QTimer timer_;
    std::vector<BodyRow> shown_;
    bool shownEditable_ = false;
    bool filling_ = false;
    bool columnsFitted_ = false;
};

}  // namespace orbyx
