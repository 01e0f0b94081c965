#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace plaxon {

// The states a document went through, for Undo and Redo. It records whole states, compared by
// value: a change that leaves the state as it was is no step.
template <class State>
class UndoHistory {
public:
    // Enough for a long session; the oldest steps go first.
    static constexpr std::size_t kMaxSteps = 200;

    explicit UndoHistory(State start = {}) : current_(std::move(start)) {}

    const State& current() const { return current_; }
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }

    // `now` becomes the current state, one step after the one before; what was undone is gone.
    // False when `now` is the current state.
    bool record(State now) {
        if (now == current_)
            return false;
        undo_.push_back(std::exchange(current_, std::move(now)));
        if (undo_.size() > kMaxSteps)
            undo_.erase(undo_.begin());
        redo_.clear();
        return true;
    }
    // Takes `now` as the current state without a step: what changed was no user's edit.
    void amend(State now) { current_ = std::move(now); }
    // Starts again from `start`, with nothing to undo or redo.
    void reset(State start) { *this = UndoHistory(std::move(start)); }

    // The state to go back to, which becomes the current one; the current one can be redone.
    const State& undo() {
        redo_.push_back(std::exchange(current_, std::move(undo_.back())));
        undo_.pop_back();
        return current_;
    }
    const State& redo() {
        undo_.push_back(std::exchange(current_, std::move(redo_.back())));
        redo_.pop_back();
        return current_;
    }

private:
    State current_;
    std::vector<State> undo_;
    std::vector<State> redo_;
};

}  // namespace plaxon
