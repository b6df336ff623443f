/*
 * Table-driven tests that pin how TaskDetailChildActionLogic turns a subtask move or addition into
 * a SubtaskPlacement, the pair of subtasks the item should sit between. The move tests share one
 * four-subtask task and differ in input: a complete reordered list of identifiers in one, two
 * named neighbours in the other. The addition test builds its own tasks, since its answer depends
 * on which subtask was added last and on where the first open one stands. A last test fixes the
 * strings that the error enum is exchanged as in JSON.
 */
#include "AppLogic/TaskDetail/TaskDetailChildActionLogic.h"
#include "Domain/Core/Json.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorla::app_logic {
namespace {

using Ids = std::vector<std::string>;
using MovePlacement = std::expected<std::optional<SubtaskPlacement>, TaskDetailChildActionError>;
using NeighbourPlacement = std::expected<SubtaskPlacement, TaskDetailChildActionError>;

// The id doubles as the text and the Japanese reading stays empty, so two subtasks built here
// compare equal exactly when id, key and completed flag agree. The expected placements rely on
// that whole-value equality.
domain::Subtask subtask(const std::string& id, const std::string& key, bool completed) {
    return domain::Subtask{.completed = completed,
                           .id = domain::SubtaskId{id},
                           .orderKey = domain::OrderKey{key},
                           .text = domain::SubtaskText{id},
                           .textReadingJa = std::nullopt};
}

// Stored out of display order on purpose: display order is by key.
domain::Task taskWith(std::vector<domain::Subtask> subtasks) {
    domain::Task task;
    task.id = domain::TaskId{"t-1"};
    task.subtasks = std::move(subtasks);
    return task;
}

// Display order A (open), B (completed), C (open), D (open).
const domain::Task& mixedTask() {
    // Built once and then shared read-only by the move tests. The keys O~a to O~d give the order
    // A, B, C, D, while storage starts with D, so logic that trusted the stored order would fail
    // these cases.
    static const domain::Task task =
        taskWith({subtask("D", "O~d", false), subtask("B", "O~b", true), subtask("A", "O~a", false),
                  subtask("C", "O~c", false)});
    return task;
}

// The returned reference points into the static task and therefore stays valid for the whole run.
const domain::Subtask& sub(const std::string& id) {
    for (const auto& each : mixedTask().subtasks) {
        if (each.id.value == id) {
            return each;
        }
    }
    // A mistyped identifier in a case table ends the test with this exception instead of yielding
    // a wrong expected value.
    throw std::out_of_range(id);
}

// Takes the neighbours in reading order, previous then next, although the struct names nextItem
// first. An empty optional stands for the start or the end of the list.
SubtaskPlacement between(std::optional<domain::Subtask> previous,
                         std::optional<domain::Subtask> next) {
    return SubtaskPlacement{.nextItem = std::move(next), .previousItem = std::move(previous)};
}

// Returning std::unexpected rather than a full std::expected lets the same helper initialise both
// MovePlacement and NeighbourPlacement.
std::unexpected<TaskDetailChildActionError> refused(TaskDetailChildActionError error) {
    return std::unexpected(error);
}

// A drag is judged by the order inside the moved subtask's own group, open or completed, while the
// resulting placement refers to the full display order. The list must name each subtask of the
// task exactly once, and apart from the moved one the group must keep its stored order.
TEST(TaskDetailChildActionLogicTest, PlacementAfterADrag) {
    struct Case {
        const char* name;
        std::string itemID;
        Ids orderedIDs;
        // There are three outcomes: a placement, a success holding an empty optional when the
        // group order is unchanged, and an error.
        MovePlacement expected;
    };
    // In the first row the open order becomes A, D, C, so D follows A. Among the others, A, B, C,
    // the one after A is B, which gives the gap A to B even though the dragged list shows D below
    // B. In the swap row, removing A from the open order leaves D, C where C, D is stored, so one
    // move cannot explain the list. The accented identifier begins with a plain D but must not
    // match it.
    const std::vector<Case> cases{
        {"D before C lands between A and the completed B",
         "D",
         {"A", "B", "D", "C"},
         std::optional(between(sub("A"), sub("B")))},
        {"the current order changes nothing",
         "D",
         {"A", "B", "C", "D"},
         std::optional<SubtaskPlacement>()},
        {"a move across the completed one within the open group unchanged",
         "D",
         {"A", "C", "D", "B"},
         std::optional<SubtaskPlacement>()},
        {"first open below the last open one",
         "A",
         {"B", "C", "D", "A"},
         std::optional(between(sub("D"), std::nullopt))},
        {"D to the top", "D", {"D", "A", "B", "C"}, std::optional(between(std::nullopt, sub("A")))},
        {"a completed subtask counts only its own group",
         "B",
         {"B", "A", "C", "D"},
         std::optional<SubtaskPlacement>()},
        {"a list missing C",
         "D",
         {"A", "B", "D"},
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"a list repeating D",
         "D",
         {"A", "B", "D", "D"},
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"an unknown identifier instead of C",
         "D",
         {"A", "B", "D", "X"},
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"the move also swaps two others of the group",
         "A",
         {"B", "D", "C", "A"},
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"an empty identifier",
         "",
         {"A", "B", "C", "D"},
         refused(TaskDetailChildActionError::notAvailable)},
        {"no such subtask",
         "E",
         {"A", "B", "C", "D"},
         refused(TaskDetailChildActionError::notAvailable)},
        {"another normalisation of the identifier",
         "D\u0301",
         {"A", "B", "C", "D"},
         refused(TaskDetailChildActionError::notAvailable)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskDetailChildActionLogic::placement(mixedTask(), row.itemID, row.orderedIDs),
                  row.expected);
    }
}

// Here the caller names the gap, and it has to exist once the moved subtask is taken out. For D
// the gaps are start-A, A-B, B-C and C-end, so A with C is refused because B lies between them,
// and two absent neighbours match none. Completion plays no part, as A is open and B completed.
TEST(TaskDetailChildActionLogicTest, PlacementBetweenNamedNeighbours) {
    using Id = std::optional<std::string>;
    struct Case {
        const char* name;
        std::string itemID;
        Id previous;
        Id next;
        // No inner optional here: naming C and the end, where D already stands, still returns a
        // placement rather than a "nothing changed" result.
        NeighbourPlacement expected;
    };
    // The others of D in display order: A, B, C.
    const std::vector<Case> cases{
        {"absent and the first of the others", "D", std::nullopt, "A",
         between(std::nullopt, sub("A"))},
        {"the last of the others and absent", "D", "C", std::nullopt,
         between(sub("C"), std::nullopt)},
        {"two adjacent ones of different groups", "D", "A", "B", between(sub("A"), sub("B"))},
        {"two non-adjacent neighbours", "D", "A", "C",
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"neighbours in reverse order", "D", "B", "A",
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"only a previous one that is not last", "D", "B", std::nullopt,
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"only a next one that is not first", "D", std::nullopt, "B",
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"both absent", "D", std::nullopt, std::nullopt,
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"the moved one as a neighbour", "D", "D", std::nullopt,
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"the same neighbour twice", "D", "A", "A",
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"an unknown neighbour", "D", "X", "A",
         refused(TaskDetailChildActionError::moveUnavailable)},
        {"an empty identifier", "", std::nullopt, "A",
         refused(TaskDetailChildActionError::notAvailable)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(
            TaskDetailChildActionLogic::placement(mixedTask(), row.itemID, row.previous, row.next),
            row.expected);
    }
}

// A new subtask goes directly after the last added one while that still exists, even if it has
// since been completed. Otherwise it goes directly before the first open subtask, or at the end
// when none is open. When o1 is gone from c1, o2, the first open one is o2, so the result is c1 to
// o2, just as if nothing had been added.
TEST(TaskDetailChildActionLogicTest, AdditionPlacement) {
    // The keys put c1, c2, o1, o2 in that order; several rows list them differently so that
    // sorting by key is exercised too.
    const auto done1 = subtask("c1", "O~a", true);
    const auto done2 = subtask("c2", "O~b", true);
    const auto open1 = subtask("o1", "O~c", false);
    const auto open2 = subtask("o2", "O~d", false);
    struct Case {
        const char* name;
        std::vector<domain::Subtask> subtasks;
        std::optional<std::string> lastAdded;
        SubtaskPlacement expected;
    };
    const std::vector<Case> cases{
        {"no subtasks", {}, std::nullopt, between(std::nullopt, std::nullopt)},
        {"only completed ones", {done2, done1}, std::nullopt, between(done2, std::nullopt)},
        {"open ones and none added", {open2, done1, open1}, std::nullopt, between(done1, open1)},
        {"the first is open", {open2, open1}, std::nullopt, between(std::nullopt, open1)},
        {"the last added one is open", {open1, done1, open2}, "o1", between(open1, open2)},
        {"the last added one is the last",
         {open1, done1, open2},
         "o2",
         between(open2, std::nullopt)},
        {"the last added one completed meanwhile",
         {subtask("o1", "O~c", true), done1, open2},
         "o1",
         between(subtask("o1", "O~c", true), open2)},
        {"the last added one is gone", {done1, open2}, "o1", between(done1, open2)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(
            TaskDetailChildActionLogic::additionPlacement(taskWith(row.subtasks), row.lastAdded),
            row.expected);
    }
}

// The coded strings are what gets written and read, so renaming an enumerator is harmless but
// changing its string is not.
TEST(TaskDetailChildActionLogicTest, ErrorsAreCodedByRawValue) {
    EXPECT_EQ(code(TaskDetailChildActionError::notAvailable), "TASK_CHILD_NOT_AVAILABLE");
    EXPECT_EQ(code(TaskDetailChildActionError::moveUnavailable), "TASK_CHILD_MOVE_UNAVAILABLE");
    EXPECT_EQ(nlohmann::json(TaskDetailChildActionError::moveUnavailable),
              nlohmann::json("TASK_CHILD_MOVE_UNAVAILABLE"));
    EXPECT_EQ(nlohmann::json("TASK_CHILD_NOT_AVAILABLE").get<TaskDetailChildActionError>(),
              TaskDetailChildActionError::notAvailable);
    // The enumerator's own name is not an accepted spelling and has to throw instead of falling
    // back to some error value.
    EXPECT_THROW((void)nlohmann::json("notAvailable").get<TaskDetailChildActionError>(),
                 nlohmann::json::exception);
}

}  // namespace
}  // namespace quorla::app_logic
