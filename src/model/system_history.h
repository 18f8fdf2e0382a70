#pragma once

#include <cstddef>
#include <deque>

#include "model/system_snapshot.h"

namespace orbyx {

// The bodies a history keeps at most, summed over its states (about 60 MB); the oldest
// states go first, the current one and the one before it always stay.
inline constexpr std::size_t historyBodyLimit = 500000;

// Undo and Redo of the placed system: a line of whole states, the current one among them,
// and the state that was saved last. Each change (a placement, an edit, a deletion, a change
// of star lighting) is one state; undoing and redoing restore states bit for bit.
class SystemHistory {
public:
    SystemHistory() { reset({}); }

    // Starts afresh with `current` as the one state, the saved one.
    void reset(SystemSnapshot current);
    // Adds `next` after the current state, which becomes it; the states that Redo would have
    // brought back are dropped. Nothing happens when `next` equals the current state: false.
    bool record(SystemSnapshot next);

    const SystemSnapshot& current() const { return states_[current_]; }
    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < states_.size(); }
    // Moves to the state before (Undo) or after (Redo) and returns it; false at either end.
    bool undo();
    bool redo();

    // The current state is the one on disk now.
    void markSaved();
    // True while the current state is the saved one.
    bool atSavedPoint() const;

private:
    void keepWithinLimit();

    std::deque<SystemSnapshot> states_;
    std::size_t current_ = 0;
    // Index of the saved state; none once it was dropped from the front, or redone away.
    std::ptrdiff_t saved_ = 0;
    std::size_t bodiesKept_ = 0;
};

}  // namespace orbyx
