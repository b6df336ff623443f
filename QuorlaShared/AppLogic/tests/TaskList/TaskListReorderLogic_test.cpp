/*
 * Checks the display order of a task list and the moves a user can make in it. ordered puts tasks
 * in place, with pinnedPrecedes as the rule for pins; reorder takes the complete order after a
 * drag, and the two move overloads take indexes or offsets. A permitted move yields a change with
 * the new order, the moved task and its neighbours, while a refused one yields nullopt. The
 * helpers build tasks from short rows and reduce results to ids, so expectations can be read as
 * plain lists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AppLogic/TaskList/TaskListReorderLogic.h"
#include "Domain/testing/TaskFixtures.h"

namespace quorla::app_logic {
namespace {

// The defaults describe an open, unpinned task, so most rows need just an id and an order key.
struct ReorderRow {
    std::string id;
    std::string orderKey;
    bool completed = false;
    std::optional<domain::Instant> pinnedAt = std::nullopt;
};

// Starts from a minimal task and overwrites what the ordering tests vary. The rows keep their
// given order, so sorting is left entirely to the code being tested.
std::vector<domain::Task> reorderTasks(const std::vector<ReorderRow>& rows) {
    std::vector<domain::Task> tasks;
    for (const ReorderRow& row : rows) {
        domain::Task task = domain::testing::minimalTask();
        task.id = domain::TaskId{row.id};
        task.orderKey = domain::OrderKey{row.orderKey};
        task.status = row.completed ? domain::TaskStatus::completed : domain::TaskStatus::open;
        task.pinnedAt = row.pinnedAt;
        tasks.push_back(std::move(task));
    }
    return tasks;
}

std::vector<std::string> reorderIds(const std::vector<domain::Task>& tasks) {
    std::vector<std::string> ids;
    for (const domain::Task& task : tasks) {
        ids.push_back(task.id.value);
    }
    return ids;
}

TEST(TaskListReorderLogicTest, ShowsPinnedOpenTasksFirstAndKeepsCompletedTasksInPlace) {
    // The two pins share their first value and differ in the second alone, so a comparison that
    // ignores the second would treat them as equal.
    const domain::Instant early{100, 5};
    const domain::Instant late{100, 6};
    struct Case {
        const char* name;
        std::vector<ReorderRow> rows;
        std::vector<std::string> expected;
    };
    // Open tasks trade places among themselves while a completed one holds the index its key gives
    // it. In A, B, C with B completed and C pinned, B stays at index 1 and the open slots 0 and 2
    // take C, then A. With equal pins the key decides first: b has "a"; a and c share "b" and go
    // by id.
    const std::vector<Case> cases{
        {"list order by key, then id", {{"b", "k"}, {"c", "a"}, {"a", "k"}}, {"c", "a", "b"}},
        {"later pin first",
         {{"a", "a", false, early}, {"b", "b"}, {"c", "c", false, late}},
         {"c", "a", "b"}},
        {"equal pins by key, then id",
         {{"c", "b", false, early}, {"b", "a", false, early}, {"a", "b", false, early}},
         {"b", "a", "c"}},
        {"completed task keeps its place",
         {{"A", "a"}, {"B", "b", true}, {"C", "c", false, early}},
         {"C", "B", "A"}},
        {"pinned completed task is not lifted",
         {{"A", "a"}, {"B", "b", true, late}, {"C", "c", false, early}},
         {"C", "B", "A"}},
        {"no tasks", {}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(reorderIds(TaskListReorderLogic::ordered(reorderTasks(row.rows))), row.expected);
    }
}

TEST(TaskListReorderLogicTest, PinRuleAnswersOnlyForDifferentPins) {
    const auto tasks = reorderTasks({{"none", "a"},
                                     {"early", "b", false, domain::Instant{100, 0}},
                                     {"late", "c", false, domain::Instant{101, 0}},
                                     {"sameEarly", "d", false, domain::Instant{100, 0}}});

    // A pinned task precedes an unpinned one, and a later pin precedes an earlier one.
    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[1], tasks[0]), true);
    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[0], tasks[1]), false);
    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[2], tasks[1]), true);
    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[1], tasks[2]), false);
    // With equal pins, or none on either side, the rule gives no answer instead of false, so a
    // caller must go on to compare key and id. Reading nullopt as false would claim an order that
    // does not exist.
    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[1], tasks[3]), std::nullopt);
    EXPECT_EQ(TaskListReorderLogic::pinnedPrecedes(tasks[0], tasks[0]), std::nullopt);
}

std::optional<std::string> reorderId(const std::optional<domain::Task>& task) {
    if (!task) {
        return std::nullopt;
    }
    return task->id.value;
}

// The outcome of a move by identifiers: the new order, the moved task and its two neighbours.
struct MoveOutcome {
    // Holds the ids of the whole list, so a test also notices a change to tasks that should have
    // stayed put.
    std::vector<std::string> order;
    std::string task;
    std::optional<std::string> previous;
    std::optional<std::string> next;

    // Lets EXPECT_EQ compare two optional outcomes, with a refusal equal only to another refusal.
    bool operator==(const MoveOutcome&) const = default;
};

// Keeps a refused move as nullopt, so a row can expect a refusal in the same way as a result.
std::optional<MoveOutcome> reorderOutcome(const std::optional<TaskListReorderChange>& change) {
    if (!change) {
        return std::nullopt;
    }
    return MoveOutcome{.order = reorderIds(change->orderedTasks),
                       .task = change->task.id.value,
                       .previous = reorderId(change->previousTask),
                       .next = reorderId(change->nextTask)};
}

const domain::Instant kEarlyPin{100, 0};
// Later than kEarlyPin, so a task with this pin is shown above one with the other.
const domain::Instant kLatePin{200, 0};

TEST(TaskListReorderLogicTest, ReorderAfterADrag) {
    // Displayed as P2, P1, A, B, C; D is completed and takes no part.
    const auto tasks = reorderTasks({{"A", "a"},
                                     {"B", "b"},
                                     {"D", "c", true},
                                     {"C", "d"},
                                     {"P1", "e", false, kEarlyPin},
                                     {"P2", "f", false, kLatePin}});
    struct Case {
        const char* name;
        // The full order of the open tasks after the drag, not just the ids that changed place.
        std::vector<std::string> orderedTaskIDs;
        std::string moved;
        std::optional<MoveOutcome> expected;
    };
    // Directly under P1 the previous neighbour is empty, because a pinned task is not named as
    // one. Dropping a task at its own place is still a change here, unlike a move to the same
    // index. The order P2, P1, B, C, A is accepted when A was moved but refused for B: without B
    // it reads C, A, while the display has A, C, so another task must have moved as well.
    const std::vector<Case> cases{
        {"down between two unpinned tasks",
         {"P2", "P1", "B", "A", "C"},
         "A",
         MoveOutcome{
             .order = {"P2", "P1", "B", "A", "C"}, .task = "A", .previous = "B", .next = "C"}},
        {"directly under the last pinned task",
         {"P2", "P1", "C", "A", "B"},
         "C",
         MoveOutcome{.order = {"P2", "P1", "C", "A", "B"},
                     .task = "C",
                     .previous = std::nullopt,
                     .next = "A"}},
        {"to the end",
         {"P2", "P1", "B", "C", "A"},
         "A",
         MoveOutcome{.order = {"P2", "P1", "B", "C", "A"},
                     .task = "A",
                     .previous = "C",
                     .next = std::nullopt}},
        {"at its own place",
         {"P2", "P1", "A", "B", "C"},
         "B",
         MoveOutcome{
             .order = {"P2", "P1", "A", "B", "C"}, .task = "B", .previous = "A", .next = "C"}},
        {"above a pinned task", {"P2", "A", "P1", "B", "C"}, "A", std::nullopt},
        {"a pinned task dragged", {"P1", "P2", "A", "B", "C"}, "P1", std::nullopt},
        {"a repeated identifier", {"P2", "P1", "A", "B", "C", "A"}, "A", std::nullopt},
        {"a missing identifier", {"P2", "P1", "A", "B"}, "A", std::nullopt},
        {"an extra identifier", {"P2", "P1", "A", "B", "C", "X"}, "A", std::nullopt},
        {"a completed task listed", {"P2", "P1", "A", "B", "C", "D"}, "A", std::nullopt},
        {"two tasks moved", {"P2", "P1", "B", "C", "A"}, "B", std::nullopt},
        {"an unknown moved task", {"P2", "P1", "A", "B", "C"}, "X", std::nullopt},
        {"identifiers compare exactly", {"P2", "P1", "a", "B", "C"}, "a", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(
            reorderOutcome(TaskListReorderLogic::reorder(tasks, row.orderedTaskIDs, row.moved)),
            row.expected);
    }
}

TEST(TaskListReorderLogicTest, ReorderRefusesTwoShownTasksWithOneIdentifier) {
    const auto tasks = reorderTasks({{"A", "a"}, {"A", "b"}, {"B", "c"}});

    // B itself is unique, but the id A cannot be matched to one task, so the order is refused as a
    // whole.
    EXPECT_EQ(TaskListReorderLogic::reorder(tasks, {"A", "B"}, "B"), std::nullopt);
}

TEST(TaskListReorderLogicTest, MoveByIndex) {
    // Shown as P, A, B, D (completed), C, E.
    const auto tasks = reorderTasks({{"P", "a", false, kEarlyPin},
                                     {"A", "b"},
                                     {"B", "c"},
                                     {"D", "d", true},
                                     {"C", "e"},
                                     {"E", "f"}});
    struct Case {
        const char* name;
        // Both are indexes in the displayed order, completed tasks included. The target is where
        // the task ends up, so moving from 1 to 5 puts A last among six.
        std::int64_t from;
        std::int64_t to;
        std::optional<MoveOutcome> expected;
    };
    // Completed tasks limit the neighbours on one side only. With D right below the target, next
    // is empty although D stands there; with D right above it, previous is D. Completed tasks also
    // stay in the resulting order, whereas reorder works with open ones alone. Moves from or onto
    // a completed or pinned task are refused, as is any index outside the list.
    const std::vector<Case> cases{
        {"a completed task below is no upper neighbour", 1, 2,
         MoveOutcome{.order = {"P", "B", "A", "D", "C", "E"},
                     .task = "A",
                     .previous = "B",
                     .next = std::nullopt}},
        {"a completed task above is a lower neighbour", 5, 4,
         MoveOutcome{
             .order = {"P", "A", "B", "D", "E", "C"}, .task = "E", .previous = "D", .next = "C"}},
        {"under the pinned task", 2, 1,
         MoveOutcome{.order = {"P", "B", "A", "D", "C", "E"},
                     .task = "B",
                     .previous = std::nullopt,
                     .next = "A"}},
        {"to the end", 1, 5,
         MoveOutcome{.order = {"P", "B", "D", "C", "E", "A"},
                     .task = "A",
                     .previous = "E",
                     .next = std::nullopt}},
        {"onto a completed task", 1, 3, std::nullopt},
        {"a completed task moved", 3, 1, std::nullopt},
        {"onto the pinned task", 2, 0, std::nullopt},
        {"the pinned task moved", 0, 1, std::nullopt},
        {"the same index", 1, 1, std::nullopt},
        {"a negative index", -1, 1, std::nullopt},
        {"past the end", 1, 6, std::nullopt},
        {"far past the end", 1, INT64_MAX, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        // The integer arguments select the overload by index; the offset test passes a set and
        // reaches the other one.
        EXPECT_EQ(reorderOutcome(TaskListReorderLogic::move(tasks, row.from, row.to)),
                  row.expected);
    }
}

TEST(TaskListReorderLogicTest, MoveByOffsets) {
    const auto tasks = reorderTasks({{"T1", "a"}, {"T2", "b"}, {"T3", "c"}});
    struct Case {
        const char* name;
        // A set of offsets can name several tasks, but a move is accepted for exactly one.
        std::set<std::int64_t> fromOffsets;
        // Counts the gaps before the task is taken out, from 0 above the first to 3 below the last
        // of three tasks.
        std::int64_t toOffset;
        std::optional<MoveOutcome> expected;
    };
    // Moving down lands one index lower than the gap, since taking the task out shifts the rest
    // up: T1 into gap 2 ends at index 1, between T2 and T3. For the same reason the gaps 1 and 2
    // both leave the task at offset 1 where it is, and both are refused. Gap 3 is the end of the
    // list and valid, gap 4 is not.
    const std::vector<Case> cases{
        {"last to the top",
         {2},
         0,
         MoveOutcome{
             .order = {"T3", "T1", "T2"}, .task = "T3", .previous = std::nullopt, .next = "T1"}},
        {"first to the end",
         {0},
         3,
         MoveOutcome{
             .order = {"T2", "T3", "T1"}, .task = "T1", .previous = "T3", .next = std::nullopt}},
        {"first into the gap after the second",
         {0},
         2,
         MoveOutcome{.order = {"T2", "T1", "T3"}, .task = "T1", .previous = "T2", .next = "T3"}},
        {"two offsets", {0, 1}, 3, std::nullopt},
        {"no offset", {}, 0, std::nullopt},
        {"into its own gap", {1}, 1, std::nullopt},
        {"into the gap after itself", {1}, 2, std::nullopt},
        {"a gap past the end", {0}, 4, std::nullopt},
        {"a negative gap", {1}, -1, std::nullopt},
        {"an offset past the end", {3}, 0, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(reorderOutcome(TaskListReorderLogic::move(tasks, row.fromOffsets, row.toOffset)),
                  row.expected);
    }
}

TEST(TaskListReorderLogicTest, PositionNamesTheNeighbours) {
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        std::string moved;
        std::optional<TaskListReorderPosition> expected;
    };
    // A task alone in the list has a position with both neighbours empty, which is not the same as
    // having no position. A repeated id refuses the whole list, even when the moved id b occurs
    // once, because a neighbour named a would be ambiguous.
    const std::vector<Case> cases{
        {"middle", {"a", "b", "c"}, "b", TaskListReorderPosition{"a", "c"}},
        {"first", {"a", "b"}, "a", TaskListReorderPosition{std::nullopt, "b"}},
        {"last", {"a", "b"}, "b", TaskListReorderPosition{"a", std::nullopt}},
        {"alone", {"a"}, "a", TaskListReorderPosition{}},
        {"empty", {}, "a", std::nullopt},
        {"missing", {"a", "b"}, "c", std::nullopt},
        {"repeated", {"a", "b", "a"}, "b", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(TaskListReorderLogic::position(row.ids, row.moved), row.expected);
    }
}

}  // namespace
}  // namespace quorla::app_logic
