/*
 * Shows the current run's bodies in a sortable table and hands edits, deletions and selections
 * back through the host's callbacks. While the window is visible a timer drives refresh(), which
 * gathers rows from the placed bodies or the run's live states and calls fill() only when
 * something differs from what is shown. The user's actions arrive through the table's signals, and
 * filling_ shuts out the signals that the window's own updates cause.
 */
#include "app/bodies_window.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <memory>

#include "model/body_handles.h"
#include "model/body_list.h"
#include "platform/dialogs.h"
#include "platform/message.h"
#include "ui/view_window.h"

namespace orbyx {

namespace {

constexpr QSize bodiesWindowSize(860, 300);
constexpr int handleRole = Qt::UserRole;
constexpr int sortValueRole = Qt::UserRole + 1;

// Sorts a number column by its value, a text column by its text.
class BodyCell final : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Text order would put "10" before "9"; comparing the stored values gives 9 before 10. A
    // column without a value function stores nothing under sortValueRole, so its cells fall
    // through to the base comparison.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(sortValueRole);
        const QVariant theirs = other.data(sortValueRole);
        if (mine.isValid() && theirs.isValid()) {
            return mine.toDouble() < theirs.toDouble();
        }
        return QTableWidgetItem::operator<(other);
    }
};

// The sizes are compared first because std::equal reads as many elements of b as a has. Rows are
// compared byte for byte, so a difference too small to show in the text still counts as a change.
bool sameRows(const std::vector<BodyRow>& a, const std::vector<BodyRow>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const BodyRow& x, const BodyRow& y) {
               return std::memcmp(&x, &y, sizeof x) == 0;
           });
}

}  // namespace

BodiesWindow::BodiesWindow(QWidget* owner, BodiesWindowHost host)
    : QWidget(owner, Qt::Window), host_(std::move(host)), table_(new QTableWidget(this)) {
    setWindowTitle(QCoreApplication::translate("orbyx", "Orbyx - Bodies"));
    resize(bodiesWindowSize);
    const auto columns = bodyColumns();
    table_->setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    for (const BodyColumn& column : columns) {
        titles << QString::fromStdString(translated(column.title));
    }
    table_->setHorizontalHeaderLabels(titles);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setSortingEnabled(true);
    table_->sortByColumn(0, Qt::AscendingOrder);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);

    connect(table_, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { cellEdited(item); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { rowsSelected(); });
    auto* deleteKey = new QAction(this);
    deleteKey->setShortcut(Qt::Key_Delete);
    // Keeps the Delete key to moments when the focus is inside this window, so that pressing it in
    // another window of the program removes no bodies.
    deleteKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(deleteKey, &QAction::triggered, this, [this] { deleteSelected(); });
    addAction(deleteKey);

    timer_.setInterval(readoutIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
}

// True only with a run that has not started. cellEdited() and deleteSelected() rely on this check
// before they use the run pointer without a null test of their own.
bool BodiesWindow::editable() const {
    const Run* run = host_.currentRun();
    return run != nullptr && run->channel().runStarted == 0;
}

void BodiesWindow::refresh() {
    // A cell's editor has the focus while it is open.
    const QWidget* focus = QApplication::focusWidget();
    // Filling replaces the table's items, which would pull the cell from under its open editor, so
    // this update is skipped and a later call catches up.
    if (focus != nullptr && focus != table_ && table_->isAncestorOf(focus)) {
        return;
    }
    Run* run = host_.currentRun();
    std::vector<BodyRow> rows;
    if (run != nullptr && run->channel().runStarted == 0) {
        rows = placedBodyRows(run->bodies());
    } else if (run != nullptr) {
        if (const auto states = run->channel().bodyStates.take()) {
            rows = liveBodyRows(run->bodies(), *states);
        } else {
            // No states to take: the rows on show are kept, otherwise the table would go blank
            // between frames.
            rows = shown_;
        }
    }
    // Editability counts as well as the rows. Just after a run starts, before any states arrive,
    // the rows still equal shown_, yet the table must be filled again so that its cells stop being
    // editable.
    if (sameRows(rows, shown_) && shownEditable_ == editable()) {
        return;
    }
    fill(rows);
}

// Rebuilds every cell. filling_ stays up throughout, so the itemChanged signals of new cells are
// not taken for user edits, nor selection changes for the user's choice.
void BodiesWindow::fill(const std::vector<BodyRow>& rows) {
    filling_ = true;
    shown_ = rows;
    shownEditable_ = editable();
    // With sorting on, setting a cell in the sorted column could move its row at once, and the
    // remaining cells would land in another body's row. Turning it on again below sorts the
    // finished table.
    table_->setSortingEnabled(false);
    table_->setRowCount(static_cast<int>(rows.size()));
    const auto columns = bodyColumns();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const BodyRow& row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            const BodyColumn& column = columns[static_cast<std::size_t>(c)];
            auto cell = std::make_unique<BodyCell>(QString::fromStdString(column.text(row)));
            if (column.value != nullptr) {
                cell->setData(sortValueRole, column.value(row));
            }
            // Sorting breaks the match between table rows and indexes in shown_, so each cell
            // carries its body's handle along.
            cell->setData(handleRole, QVariant::fromValue<qulonglong>(row.handle.id));
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
            if (shownEditable_ && column.editable) {
                flags |= Qt::ItemIsEditable;
            }
            cell->setFlags(flags);
            table_->setItem(r, c, cell.release());
        }
    }
    table_->setSortingEnabled(true);
    // Fitted to the first bodies shown; later frames keep the widths, so the table holds still.
    if (!columnsFitted_ && !rows.empty()) {
        table_->resizeColumnsToContents();
        columnsFitted_ = true;
    }
    filling_ = false;
    showSelection();
}

// Reads the handle from the first column's cell; a row without that cell gives a default handle.
BodyHandle BodiesWindow::handleAt(int row) const {
    const QTableWidgetItem* cell = table_->item(row, 0);
    return cell != nullptr ? BodyHandle{cell->data(handleRole).toULongLong()} : BodyHandle{};
}

void BodiesWindow::showSelection() {
    const BodySelection& selection = host_.selection();
    // Without this flag, clearing the table's selection would run rowsSelected() and empty the
    // run's selection while it is being read here.
    filling_ = true;
    table_->clearSelection();
    for (int r = 0; r < table_->rowCount(); ++r) {
        const BodyHandle handle = handleAt(r);
        if (std::find(selection.bodies.begin(), selection.bodies.end(), handle) !=
            selection.bodies.end()) {
            table_->selectRow(r);
        }
    }
    filling_ = false;
}

void BodiesWindow::rowsSelected() {
    if (filling_) {
        return;
    }
    std::vector<BodyHandle> chosen;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        chosen.push_back(handleAt(index.row()));
    }
    BodySelection& selection = host_.selection();
    // The host is told only of a real change. The comparison is by order too, so the same bodies
    // in another order count as a new selection.
    if (chosen != selection.bodies) {
        selection.bodies = std::move(chosen);
        host_.selectionChanged();
    }
}

// A refused text shows the message and the cell its stored value again.
void BodiesWindow::cellEdited(QTableWidgetItem* item) {
    if (filling_ || !editable()) {
        return;
    }
    Run* run = host_.currentRun();
    // The body is looked up by handle at the time of the edit, and a handle that no longer finds
    // one ends the edit quietly.
    Body* body = findBody(run->bodies(), handleAt(item->row()));
    const auto column = static_cast<std::size_t>(item->column());
    if (body == nullptr || column >= bodyColumns().size()) {
        return;
    }
    const std::string text = item->text().toStdString();
    if (const std::optional<std::string> refused =
            editBodyCell(run->bodies(), *body, bodyColumns()[column], text)) {
        dialogs().messageBox(*refused, "", MessageButtons::Ok);
        // Forgetting the shown rows makes the queued refresh() see a difference and fill the
        // table; otherwise the rows could match and the refused text would stay in the cell.
        shown_.clear();
    } else {
        host_.bodiesEdited();
    }
    // Filled again once the edit has ended, not inside the table's own signal.
    QMetaObject::invokeMethod(
        this, [this] { refresh(); }, Qt::QueuedConnection);
}

void BodiesWindow::deleteSelected() {
    if (!editable() || host_.selection().bodies.empty()) {
        return;
    }
    Run* run = host_.currentRun();
    deleteBodies(run->bodies(), host_.selection().bodies);
    // Emptied after the deletion, which needs these handles, and before the callbacks, so that the
    // host does not see handles of removed bodies in the selection.
    host_.selection().bodies.clear();
    host_.bodiesEdited();
    host_.selectionChanged();
    refresh();
}

void BodiesWindow::showEvent(QShowEvent* event) {
    // Refreshing before the timer starts brings the table up to date at once, not one interval
    // later.
    refresh();
    timer_.start();
    QWidget::showEvent(event);
}

void BodiesWindow::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

}  // namespace orbyx
