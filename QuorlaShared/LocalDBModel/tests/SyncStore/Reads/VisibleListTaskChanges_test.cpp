/*
 * Checks that applying a set of changes to a held task list gives the list a full read would give.
 * Each case starts from a, b and c and describes the new list in one of four ways: a full
 * replacement, a complete order, the held order kept, or one task's place. Every case runs twice,
 * over plain tasks and over shared rows. The shared run also checks that untouched rows remain the
 * very same objects.
 */
#include "LocalDBModel/SyncStore/Reads/VisibleListTaskChanges.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quorla::local_db {
namespace {

// The title doubles as a version mark: "B2" under id b shows that the task read again was used and
// not the held "B".
domain::Task titled(const char* id, const char* title) {
    domain::Task task;
    task.id = domain::TaskId{id};
    task.title = domain::TaskTitle{title};
    return task;
}

// Joining id and title lets one comparison check which tasks are present, their order and which
// version of each was taken.
std::vector<std::string> titles(const std::vector<domain::Task>& tasks) {
    std::vector<std::string> made;
    for (const domain::Task& task : tasks) {
        made.push_back(task.id.value + ":" + task.title.value);
    }
    return made;
}

// Copies the pointed-to tasks and hands them to the overload above, so both runs are compared with
// the same expected texts. The copies lose pointer identity, which the test therefore checks on
// the rows themselves.
std::vector<std::string> titles(const std::vector<std::shared_ptr<const domain::Task>>& tasks) {
    std::vector<domain::Task> values;
    for (const auto& task : tasks) {
        values.push_back(*task);
    }
    return titles(values);
}

TEST(VisibleListTaskChangesTest, AppliedChangesGiveWhatAFullReadGives) {
    const std::vector<domain::Task> before{titled("a", "A"), titled("b", "B"), titled("c", "C")};
    struct Case {
        const char* name;
        VisibleListTaskChanges changes;
        std::vector<std::string> expected;
    };
    // With a complete order, each id is looked up among the tasks read, then among the held ones
    // not touched: c, a, n, b gives C2, A, New, B. An id found in neither is skipped, and a
    // touched task that was not read is left out even if the order names it. With keepsOrder, the
    // touched tasks are only taken out. With a place, a touched task leaves its old position
    // first, so placing a after c gives b, c, a. An anchor that is not held puts the task last.
    const std::vector<Case> cases{
        {"a full read replaces every task",
         {.full = true,
          .tasks = {titled("z", "Z")},
          .touched = {},
          .order = {},
          .keepsOrder = false,
          .place = std::nullopt},
         {"z:Z"}},
        {"a touched task read again replaces the one held",
         {.full = false,
          .tasks = {titled("b", "B2")},
          .touched = {"b"},
          .order = {"a", "b", "c"},
          .keepsOrder = false,
          .place = std::nullopt},
         {"a:A", "b:B2", "c:C"}},
        {"the order places held and read tasks alike",
         {.full = false,
          .tasks = {titled("c", "C2"), titled("n", "New")},
          .touched = {"c", "n"},
          .order = {"c", "a", "n", "b"},
          .keepsOrder = false,
          .place = std::nullopt},
         {"c:C2", "a:A", "n:New", "b:B"}},
        {"a touched task out of the order leaves",
         {.full = false,
          .tasks = {},
          .touched = {"a"},
          .order = {"b", "c"},
          .keepsOrder = false,
          .place = std::nullopt},
         {"b:B", "c:C"}},
        // Its row does not read now: it is left out, as a full read leaves it out.
        {"a touched task placed but not read leaves",
         {.full = false,
          .tasks = {},
          .touched = {"b"},
          .order = {"a", "b", "c"},
          .keepsOrder = false,
          .place = std::nullopt},
         {"a:A", "c:C"}},
        {"an order kept takes the touched tasks out of the held ones",
         {.full = false,
          .tasks = {},
          .touched = {"b", "x"},
          .order = {},
          .keepsOrder = true,
          .place = std::nullopt},
         {"a:A", "c:C"}},
        {"an order kept with no held task touched keeps them all",
         {.full = false,
          .tasks = {},
          .touched = {"x"},
          .order = {},
          .keepsOrder = true,
          .place = std::nullopt},
         {"a:A", "b:B", "c:C"}},
        {"an id neither holds places nothing",
         {.full = false,
          .tasks = {},
          .touched = {},
          .order = {"a", "x", "b", "c"},
          .keepsOrder = false,
          .place = std::nullopt},
         {"a:A", "b:B", "c:C"}},
        {"a task placed first comes before the held ones",
         {.full = false,
          .tasks = {titled("n", "New")},
          .touched = {"n"},
          .order = {},
          .keepsOrder = false,
          .place = VisibleTaskPlace{.after = std::nullopt}},
         {"n:New", "a:A", "b:B", "c:C"}},
        {"a task placed after a held one follows it",
         {.full = false,
          .tasks = {titled("n", "New")},
          .touched = {"n"},
          .order = {},
          .keepsOrder = false,
          .place = VisibleTaskPlace{.after = "b"}},
         {"a:A", "b:B", "n:New", "c:C"}},
        {"a task placed after the last comes last",
         {.full = false,
          .tasks = {titled("n", "New")},
          .touched = {"n"},
          .order = {},
          .keepsOrder = false,
          .place = VisibleTaskPlace{.after = "c"}},
         {"a:A", "b:B", "c:C", "n:New"}},
        {"a held task placed anew moves there",
         {.full = false,
          .tasks = {titled("a", "A2")},
          .touched = {"a"},
          .order = {},
          .keepsOrder = false,
          .place = VisibleTaskPlace{.after = "c"}},
         {"b:B", "c:C", "a:A2"}},
        {"a task placed after one not held comes last",
         {.full = false,
          .tasks = {titled("n", "New")},
          .touched = {"n"},
          .order = {},
          .keepsOrder = false,
          .place = VisibleTaskPlace{.after = "x"}},
         {"a:A", "b:B", "c:C", "n:New"}},
    };
    // The shared rows are built once and used by every case, so the pointers compared below are
    // always those of the starting list.
    std::vector<std::shared_ptr<const domain::Task>> shared;
    for (const domain::Task& task : before) {
        shared.push_back(std::make_shared<const domain::Task>(task));
    }
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The starting list is const and each case applies its changes to it afresh, so no case
        // depends on the one before.
        EXPECT_EQ(titles(appliedTo(before, each.changes)), each.expected);

        // Over shared rows the same, and a row neither touched nor read again is the one held.
        const auto applied = appliedTo(shared, each.changes);
        EXPECT_EQ(titles(applied), each.expected);
        for (const auto& row : applied) {
            // Under a full read no row counts as untouched, whatever the touched set holds,
            // because every task is replaced.
            const bool untouched =
                !each.changes.full && !each.changes.touched.contains(row->id.value);
            // Comparing shared pointers compares addresses, not tasks. An equal copy of a held row
            // would not be found, which is what makes this a check of identity.
            const bool held = std::ranges::find(shared, row) != shared.end();
            // The equality works both ways: an untouched row must be the held object, and a
            // touched one must not be. When c is read again in the order c, a, n, b, the rows a
            // and b are found among the held ones and c and n are not.
            EXPECT_EQ(held, untouched) << row->id.value;
        }
    }
}

}  // namespace
}  // namespace quorla::local_db
