/*
 * Checks adding, updating, moving and deleting a subtask, each of which takes a task and gives
 * back either a new task or a DomainError. The tests build a task with taskWithSubtasks, change a
 * copy by hand into the expected result and compare whole tasks, so a stray change to another
 * field fails as well. Identifiers are matched with case: "a" and "A" are two different subtasks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Domain/Task/SubtaskLogic.h"
#include "Domain/Task/TaskLogic.h"
#include "Domain/tests/TaskFixtures.h"

namespace quorla::domain {
namespace {

Subtask subtask(const std::string& id, const std::string& key = "O~a") {
    return Subtask{false, SubtaskId{id}, OrderKey{key}, SubtaskText{"step " + id}, std::nullopt};
}

// A task with every other field set, so a test can see that only `subtasks` changes.
Task taskWithSubtasks(std::vector<Subtask> subtasks) {
    // The list is put in after createTask has run, so its checks do not see it. That is what lets
    // a test hold two subtasks with the id "b".
    Task task = TaskLogic::createTask(testing::fullTaskInput()).value();
    task.subtasks = std::move(subtasks);
    return task;
}

Task taskWithCount(std::size_t count) {
    std::vector<Subtask> subtasks;
    for (std::size_t i = 0; i < count; ++i) {
        subtasks.push_back(subtask("s" + std::to_string(i)));
    }
    return taskWithSubtasks(std::move(subtasks));
}

DomainError subtaskError(const char* code) {
    return DomainError{code};
}

TEST(SubtaskLogicOperationsTest, AddAppendsUpToTheLimitAndDuplicatesWinOverAFullTask) {
    const Task ninetyNine = taskWithCount(99);
    const Task hundred = taskWithCount(100);
    Task expected = ninetyNine;
    expected.subtasks.push_back(subtask("new", "A"));

    EXPECT_EQ(SubtaskLogic::addSubtask(ninetyNine, subtask("new", "A")), expected);
    EXPECT_EQ(SubtaskLogic::addSubtask(hundred, subtask("new")),
              std::unexpected(subtaskError("SUBTASK_LIMIT_EXCEEDED")));
    // The ids run from s0 to s99, so this call breaks both rules, and the duplicate must be
    // reported before the limit.
    EXPECT_EQ(SubtaskLogic::addSubtask(hundred, subtask("s42")),
              std::unexpected(subtaskError("SUBTASK_ID_DUPLICATED")));
    EXPECT_EQ(SubtaskLogic::addSubtask(taskWithSubtasks({subtask("a")}), subtask("A"))->subtasks,
              (std::vector{subtask("a"), subtask("A")}));
}

TEST(SubtaskLogicOperationsTest, UpdateReplacesTheFirstMatchInPlace) {
    const Task task = taskWithSubtasks({subtask("a"), subtask("b"), subtask("b")});
    Subtask changed{true, SubtaskId{"b"}, OrderKey{"Z"}, SubtaskText{"done"}, "よみ"};
    Task expected = task;
    // Only index 1 changes; the second "b" at index 2 keeps its old content.
    expected.subtasks[1] = changed;

    EXPECT_EQ(SubtaskLogic::updateSubtask(task, changed), expected);
    EXPECT_EQ(SubtaskLogic::updateSubtask(task, subtask("B")),
              std::unexpected(subtaskError("SUBTASK_NOT_FOUND")));
    EXPECT_EQ(SubtaskLogic::updateSubtask(taskWithSubtasks({}), subtask("a")),
              std::unexpected(subtaskError("SUBTASK_NOT_FOUND")));
}

TEST(SubtaskLogicOperationsTest, MoveChangesOnlyTheKeyAndKeepsTheArrayOrder) {
    Subtask second{true, SubtaskId{"b"}, OrderKey{"O~b"}, SubtaskText{"two"}, "に"};
    const Task task = taskWithSubtasks({subtask("a", "O~a"), second, subtask("c", "O~c")});
    Task expected = task;
    // The new key equals the key of "a" and is still accepted. The subtask stays at index 1,
    // because a move does not sort the array.
    expected.subtasks[1].orderKey = OrderKey{"O~a"};

    EXPECT_EQ(SubtaskLogic::moveSubtask(task, SubtaskId{"b"}, OrderKey{"O~a"}), expected);
    EXPECT_EQ(SubtaskLogic::moveSubtask(task, SubtaskId{"B"}, OrderKey{"O~a"}),
              std::unexpected(subtaskError("SUBTASK_NOT_FOUND")));
}

TEST(SubtaskLogicOperationsTest, DeleteRemovesEveryCopyAndKeepsTheRestInOrder) {
    // The copies of "b" sit at indexes 1 and 3, and one delete must remove both, unlike an update,
    // which stops at the first.
    const Task task = taskWithSubtasks({subtask("a"), subtask("b"), subtask("c"), subtask("b")});
    Task expected = task;
    expected.subtasks = {subtask("a"), subtask("c")};

    EXPECT_EQ(SubtaskLogic::deleteSubtask(task, SubtaskId{"b"}), expected);
    EXPECT_EQ(SubtaskLogic::deleteSubtask(task, SubtaskId{"A"}),
              std::unexpected(subtaskError("SUBTASK_NOT_FOUND")));
}

}  // namespace
}  // namespace quorla::domain
