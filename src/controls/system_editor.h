#pragma once

#include "model/body_list.h"
#include "model/settings.h"
#include "model/system_history.h"

namespace orbyx {

// The placed system's changes and their history, over the body list and the star lighting:
// each change is recorded as one step, Undo and Redo put a step's system back bit for bit,
// and "unsaved" means away from the step that was saved last. The windows are told by the
// caller; nothing here may run once a run has started (the list is the run's then).
class SystemEditor {
public:
    SystemEditor(BodyList& bodies, Settings& live) : bodies_(bodies), live_(live) {}

    // Forgets every step: the system as it is now is the one step, the saved one (New, a
    // load, the end of a run).
    void startAfresh();
    // Records the system as it is now as a step when it differs from the current one; true
    // when it did.
    bool recordChange();
    // Records a change not yet recorded, then puts back the system of the step before (Undo)
    // or after (Redo). False when there is none: nothing changed.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const { return !changedSinceRecorded() && history_.canRedo(); }

    // The system as it is now is the one on disk.
    void markSaved();
    // Away from the saved step, or changed since the last step was recorded.
    bool unsaved() const;
    // The system of the current step.
    const SystemSnapshot& current() const { return history_.current(); }

private:
    bool changedSinceRecorded() const;
    void putBackCurrent();

    BodyList& bodies_;
    Settings& live_;
    SystemHistory history_;
};

}  // namespace orbyx
