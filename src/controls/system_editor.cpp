/*
 * Ties the live bodies and star lighting to a history of snapshots. Comparing the live state with
 * the current snapshot reveals edits not yet recorded, which undo, redo and the saved state all
 * take into account.
 */
#include "controls/system_editor.h"

namespace orbyx {

void SystemEditor::startAfresh() {
    history_.reset(takeSnapshot(bodies_, live_.starsLight));
}

bool SystemEditor::recordChange() {
    return changedSinceRecorded() && history_.record(takeSnapshot(bodies_, live_.starsLight));
}

bool SystemEditor::undo() {
    // Makes a pending edit the current step, so undoing returns to the state before it and redo
    // can restore it.
    recordChange();
    if (!history_.undo()) {
        return false;
    }
    putBackCurrent();
    return true;
}

bool SystemEditor::redo() {
    if (changedSinceRecorded() || !history_.redo()) {
        return false;
    }
    putBackCurrent();
    return true;
}

bool SystemEditor::canUndo() const {
    return history_.canUndo() || changedSinceRecorded();
}

void SystemEditor::markSaved() {
    recordChange();
    history_.markSaved();
}

bool SystemEditor::unsaved() const {
    return !history_.atSavedPoint() || changedSinceRecorded();
}

bool SystemEditor::changedSinceRecorded() const {
    return !sameBodies(history_.current(), bodies_) ||
           history_.current().starsLight != live_.starsLight;
}

void SystemEditor::putBackCurrent() {
    restoreSnapshot(history_.current(), bodies_);
    live_.starsLight = history_.current().starsLight;
}

}  // namespace orbyx
