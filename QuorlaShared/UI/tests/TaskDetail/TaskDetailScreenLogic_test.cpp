/*
 * Checks the functions that work out a new subtask order: from a one-step move, from a list
 * reorder and from a drop of one subtask on another. Open and completed subtasks form two groups
 * that share one list, and a move rearranges a single group while the places held by the other
 * stay as they are. Positions are counted within the group, but the resulting IDs cover the whole
 * list. An empty result means there is nothing to write, be it an invalid request, a save under
 * way or an order that would not change.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UI/TaskDetail/TaskDetailScreenLogic.h"

namespace quorla::ui {
namespace {

using app_logic::TaskDetailSubtask;
using IDs = std::vector<std::string>;
namespace logic = TaskDetailScreenLogic;

// The ID doubles as the text, so the cases can name a subtask by one letter.
TaskDetailSubtask open(const char* id) {
    return {.id = id, .text = id, .completed = false};
}

TaskDetailSubtask done(const char* id) {
    return {.id = id, .text = id, .completed = true};
}

// Open A, B, C and completed D.
const std::vector<TaskDetailSubtask> kABCD{open("A"), open("B"), open("C"), done("D")};

// The expected result: the IDs of both groups in their new order, and the one that moved.
SubtaskReorder moved(IDs ids, const char* id) {
    return {.orderedIDs = std::move(ids), .movedID = id};
}

TEST(TaskDetailScreenLogicTest, OneStepMovesStayInsideTheGroup) {
    // The destination is an insertion point counted before the row is taken out. Moving B at index
    // 1 later means inserting before index 3, past C, while moving it earlier means 0. Steps other
    // than one are refused. In the last case the index equals the count and so lies outside the
    // group, and adding to it would overflow.
    struct Case {
        const char* name;
        std::int64_t index;
        std::int64_t count;
        int delta;
        bool childSaving;
        std::optional<std::int64_t> destination;
    };
    const Case cases[] = {
        {"B later", 1, 3, +1, false, 3},
        {"B earlier", 1, 3, -1, false, 0},
        {"first, earlier", 0, 3, -1, false, std::nullopt},
        {"last, later", 2, 3, +1, false, std::nullopt},
        {"alone, earlier", 0, 1, -1, false, std::nullopt},
        {"alone, later", 0, 1, +1, false, std::nullopt},
        {"while saving", 1, 3, +1, true, std::nullopt},
        {"two steps", 0, 3, +2, false, std::nullopt},
        {"index out of the group", 5, 3, -1, false, std::nullopt},
        {"largest index", INT64_MAX, INT64_MAX, +1, false, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(logic::oneStepDestination(row.index, row.count, row.delta, row.childSaving),
                  row.destination);
    }
}

TEST(TaskDetailScreenLogicTest, AReorderWritesTheGroupIntoItsOwnPlaces) {
    // Both sources and destination index the chosen group, not the full list: source 3 is refused
    // for the open group of A, B and C although D stands at index 3 of the list. Destinations run
    // from 0 to the group's size, and the two beside the source, 1 and 2 for B, leave the order as
    // it is.
    struct Case {
        const char* name;
        std::vector<TaskDetailSubtask> subtasks;
        bool completed;
        std::set<std::int64_t> sources;
        std::int64_t destination;
        bool childSaving;
        std::optional<SubtaskReorder> reorder;
    };
    // B is index 1 among the open ones. Moving it to 0 gives B, A, which fills the open places 0
    // and 2 of the list, and D keeps place 1: B, D, A.
    const std::vector<TaskDetailSubtask> mixed{open("A"), done("D"), open("B")};
    const Case cases[] = {
        {"B later", kABCD, false, {1}, 3, false, moved({"A", "C", "B", "D"}, "B")},
        {"A to the end", kABCD, false, {0}, 3, false, moved({"B", "C", "A", "D"}, "A")},
        {"C to the start", kABCD, false, {2}, 0, false, moved({"C", "A", "B", "D"}, "C")},
        {"B earlier around a completed one",
         mixed,
         false,
         {1},
         0,
         false,
         moved({"B", "D", "A"}, "B")},
        {"onto its own place", kABCD, false, {1}, 1, false, std::nullopt},
        {"just after itself", kABCD, false, {1}, 2, false, std::nullopt},
        {"alone in its group", kABCD, true, {0}, 1, false, std::nullopt},
        {"two sources", kABCD, false, {0, 1}, 3, false, std::nullopt},
        {"no source", kABCD, false, {}, 3, false, std::nullopt},
        {"source past the group", kABCD, false, {3}, 0, false, std::nullopt},
        {"negative source", kABCD, false, {-1}, 0, false, std::nullopt},
        {"destination past the end", kABCD, false, {0}, 4, false, std::nullopt},
        {"negative destination", kABCD, false, {1}, -1, false, std::nullopt},
        {"while saving", kABCD, false, {1}, 3, true, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(logic::reorderSubtasks(row.subtasks, row.completed, row.sources, row.destination,
                                         row.childSaving),
                  row.reorder);
    }
}

TEST(TaskDetailScreenLogicTest, ADropTakesTheTargetsPlaceOrTheNearestEndOfItsGroup) {
    // The flag tells whether the drop counts as valid, the optional whether there is an order to
    // write. C dropped on D is valid, but C is already last among the open ones, so it gives true
    // with no reorder; an unknown ID or a drop onto itself gives false.
    struct Case {
        const char* name;
        std::vector<TaskDetailSubtask> subtasks;
        IDs payloads;
        const char* target;
        bool childSaving;
        SubtaskDrop drop;
    };
    // Needs two completed subtasks: E dropped on A, which lies before its group, goes to the
    // group's front and gives E, D, while the open ones stay put.
    const std::vector<TaskDetailSubtask> openThenDone{open("A"), open("B"), done("D"), done("E")};
    // Within a group the dragged one takes the target's place: A on C lands after C, giving B, C,
    // A, and C on A lands before A, giving C, A, B. A target in the other group sends it to the
    // end nearest that target, so A on D goes last among the open ones.
    const Case cases[] = {
        {"open A on completed D",
         kABCD,
         {"A"},
         "D",
         false,
         {true, moved({"B", "C", "A", "D"}, "A")}},
        {"completed E on open A",
         openThenDone,
         {"E"},
         "A",
         false,
         {true, moved({"A", "B", "E", "D"}, "E")}},
        {"completed D already first, on open A", kABCD, {"D"}, "A", false, {true, std::nullopt}},
        {"the last open one on a completed one", kABCD, {"C"}, "D", false, {true, std::nullopt}},
        {"A on C, A before C", kABCD, {"A"}, "C", false, {true, moved({"B", "C", "A", "D"}, "A")}},
        {"C on A", kABCD, {"C"}, "A", false, {true, moved({"C", "A", "B", "D"}, "C")}},
        {"only the first payload counts",
         kABCD,
         {"B", "zzz"},
         "A",
         false,
         {true, moved({"B", "A", "C", "D"}, "B")}},
        {"not a subtask", kABCD, {"zzz"}, "A", false, {false, std::nullopt}},
        {"onto a missing target", kABCD, {"A"}, "zzz", false, {false, std::nullopt}},
        {"onto itself", kABCD, {"B"}, "B", false, {false, std::nullopt}},
        {"no payloads", kABCD, {}, "A", false, {false, std::nullopt}},
        {"while saving", kABCD, {"A"}, "C", true, {false, std::nullopt}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(logic::dropSubtask(row.subtasks, row.payloads, row.target, row.childSaving),
                  row.drop);
    }
}

}  // namespace
}  // namespace quorla::ui
