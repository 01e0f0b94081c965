/*
 * Checks a linear undo history that holds a current state with older states behind it and undone
 * ones ahead. Recording adds a step and discards the states ahead, while undo and redo move along
 * the line and return the state they arrive at. Amending and resetting change the state without
 * adding a step, and the number of steps kept is limited.
 */
#include "core/base/UndoHistory.h"

#include <gtest/gtest.h>

#include <string>

namespace plaxon {
namespace {

TEST(UndoHistoryTest, UndoAndRedoWalkTheRecordedStates) {
    UndoHistory<std::string> history("a");
    EXPECT_FALSE(history.canUndo());
    EXPECT_TRUE(history.record("b"));
    EXPECT_TRUE(history.record("c"));
    EXPECT_EQ(history.undo(), "b");
    EXPECT_EQ(history.undo(), "a");
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.redo(), "b");
    EXPECT_EQ(history.redo(), "c");
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.current(), "c");
}

TEST(UndoHistoryTest, SameStateIsNoStepAndANewStepDropsTheRedo) {
    UndoHistory<std::string> history("a");
    // record() returns false for a state equal to the current one, so the state type has to be
    // comparable.
    EXPECT_FALSE(history.record("a"));
    EXPECT_FALSE(history.canUndo());
    history.record("b");
    history.undo();
    EXPECT_TRUE(history.canRedo());
    history.record("d");
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undo(), "a");
}

TEST(UndoHistoryTest, AmendAndResetMakeNoStep) {
    UndoHistory<int> history(1);
    history.record(2);
    history.amend(3);
    EXPECT_EQ(history.undo(), 1);
    // Redo brings back 3, not 2: amend() overwrote the recorded state in place.
    EXPECT_EQ(history.redo(), 3);
    history.reset(7);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.current(), 7);
}

TEST(UndoHistoryTest, KeepsTheNewestSteps) {
    UndoHistory<std::size_t> history(0);
    const std::size_t last = UndoHistory<std::size_t>::kMaxSteps + 50;
    for (std::size_t step = 1; step <= last; ++step)
        history.record(step);
    std::size_t undone = 0;
    while (history.canUndo()) {
        history.undo();
        ++undone;
    }
    EXPECT_EQ(undone, UndoHistory<std::size_t>::kMaxSteps);
    // The states 0 to kMaxSteps + 50 were recorded, and each step past the limit drops the oldest
    // one. Undoing to the end therefore stops at 50, not at the initial 0.
    EXPECT_EQ(history.current(), last - UndoHistory<std::size_t>::kMaxSteps);
}

}  // namespace
}  // namespace plaxon
