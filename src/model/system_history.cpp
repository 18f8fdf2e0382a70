/*
 * Moves an index along a deque of whole snapshots for undo and redo; recording cuts off the tail,
 * appends, then trims the front to the body limit.
 */
#include "model/system_history.h"

#include <utility>

namespace orbyx {

void SystemHistory::reset(SystemSnapshot current) {
    states_.clear();
    bodiesKept_ = current.bodies.size();
    states_.push_back(std::move(current));
    current_ = 0;
    saved_ = 0;
}

bool SystemHistory::record(SystemSnapshot next) {
    if (sameSystem(next, current())) {
        return false;
    }
    while (canRedo()) {
        bodiesKept_ -= states_.back().bodies.size();
        states_.pop_back();
    }
    // The saved state was among those just dropped. No index equals -1, so atSavedPoint stays
    // false until markSaved or reset.
    if (saved_ > static_cast<std::ptrdiff_t>(current_)) {
        saved_ = -1;
    }
    bodiesKept_ += next.bodies.size();
    states_.push_back(std::move(next));
    current_ = states_.size() - 1;
    keepWithinLimit();
    return true;
}

bool SystemHistory::undo() {
    if (!canUndo()) {
        return false;
    }
    --current_;
    return true;
}

bool SystemHistory::redo() {
    if (!canRedo()) {
        return false;
    }
    ++current_;
    return true;
}

void SystemHistory::markSaved() {
    saved_ = static_cast<std::ptrdiff_t>(current_);
}

bool SystemHistory::atSavedPoint() const {
    return saved_ == static_cast<std::ptrdiff_t>(current_);
}

void SystemHistory::keepWithinLimit() {
    // The newest state is current here, so with three or more states current_ is at least 2 and
    // cannot wrap.
    while (states_.size() > 2 && bodiesKept_ > historyBodyLimit) {
        bodiesKept_ -= states_.front().bodies.size();
        states_.pop_front();
        --current_;
        // A saved index of 3 becomes 2; 0 means the saved state itself went, which gives -1.
        saved_ = saved_ > 0 ? saved_ - 1 : -1;
    }
}

}  // namespace orbyx
