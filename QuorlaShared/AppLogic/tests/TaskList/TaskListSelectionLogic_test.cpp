/*
 * Checks the selection mode of the task list as pure functions that take a state and return the
 * next one. A state pairs the mode flag with a set of task ids, and the tests chain calls and
 * compare whole states.
 */
#include "AppLogic/TaskList/TaskListSelectionLogic.h"

#include <gtest/gtest.h>

namespace quorla::app_logic {
namespace task_list_selection_test {

using namespace TaskListSelectionLogic;

const domain::TaskId kFirst{"t-1"};
const domain::TaskId kSecond{"t-2"};

TaskListSelectionState selecting(std::unordered_set<domain::TaskId> ids) {
    return {.isSelecting = true, .selectedTaskIDs = std::move(ids)};
}

// begin takes no earlier state, so it starts with exactly the given task. While idle, toggle and
// retainAvailable return the idle state unchanged, so neither can enter the mode.
TEST(TaskListSelectionLogicTest, OnlyBeginEntersAndOnlyEndLeaves) {
    const TaskListSelectionState idle;

    EXPECT_EQ(begin(kFirst), selecting({kFirst}));
    EXPECT_EQ(begin(kSecond), selecting({kSecond}));
    EXPECT_EQ(toggle(kFirst, idle), idle);
    EXPECT_EQ(retainAvailable({kFirst}, idle), idle);
    EXPECT_EQ(end(), idle);
    EXPECT_EQ(TaskListSelectionState{}, (TaskListSelectionState{false, {}}));
}

TEST(TaskListSelectionLogicTest, ToggleAddsAndRemovesWhileSelecting) {
    const auto both = toggle(kSecond, begin(kFirst));
    const auto second = toggle(kFirst, both);
    const auto empty = toggle(kSecond, second);

    EXPECT_EQ(both, selecting({kFirst, kSecond}));
    EXPECT_EQ(second, selecting({kSecond}));
    // Removing the last task leaves an empty selection with the mode still on.
    EXPECT_EQ(empty, selecting({}));
    EXPECT_EQ(toggle(kFirst, empty), selecting({kFirst}));
}

TEST(TaskListSelectionLogicTest, RetainAvailableKeepsTheModeAndDropsVanishedTasks) {
    const auto both = selecting({kFirst, kSecond});

    // Available ids only filter the selection: "t-3" is available but was not selected, so it is
    // not added.
    EXPECT_EQ(retainAvailable({kSecond, domain::TaskId{"t-3"}}, both), selecting({kSecond}));
    EXPECT_EQ(retainAvailable({}, both), selecting({}));
}

}  // namespace task_list_selection_test
}  // namespace quorla::app_logic
