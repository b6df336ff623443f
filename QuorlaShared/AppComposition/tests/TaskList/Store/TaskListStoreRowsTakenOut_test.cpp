// A change that only takes rows out of the selected list's page (a deletion, a move elsewhere)
// takes them out of the shown rows where they stand, without ordering the list again, whenever the
// shown rows are the page's own; held or hidden rows order the rows again. Either way the shown
// rows are exactly what ordering the page that is left gives.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppComposition/tests/TaskList/Store/TaskListShownPageTest.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"

namespace quorla::app_composition {
namespace task_list_store_rows_taken_out_test {

using domain::TaskStatus;
using testing::listRow;
using testing::withCompleted;
using testing::withPinned;
using Extra = testing::ShownPageExtra;
using Testing = testing::TaskListStoreTesting;
using Tasks = std::vector<domain::Task>;

// Open rows by order key, given out of order.
Tasks byOrderKey() {
    return {listRow("C", TaskStatus::open, "c"), listRow("A", TaskStatus::open, "a"),
            listRow("E", TaskStatus::open, "e"), listRow("B", TaskStatus::open, "b"),
            listRow("D", TaskStatus::open, "d")};
}

// Rows with equal order keys, ordered by their identifiers.
Tasks equalKeys() {
    return {listRow("Q"), listRow("N"), listRow("P"), listRow("M")};
}

struct Case {
    const char* name;
    Tasks page;
    std::set<std::string> deleted;
    Extra extra = Extra::none;
    // Whether the rows are ordered again rather than taken out where they stand.
    bool ordersAgain = false;
};

void PrintTo(const Case& each, std::ostream* out) {
    *out << each.name;
}

// The live query tells a deletion either way: with the list's order, or, when no task it touched
// is still visible, with the order left unread.
enum class Order { read, leftUnread };

class TaskListStoreRowsTakenOutTest : public testing::TaskListShownPageTest {};

class TaskListStoreRowsTakenOutCaseTest
    : public TaskListStoreRowsTakenOutTest,
      public ::testing::WithParamInterface<std::tuple<Case, Order>> {};

TEST_P(TaskListStoreRowsTakenOutCaseTest, TakesOutTheRowsAsOrderingThePageLeftWouldShowThem) {
    const auto& [each, orderForm] = GetParam();
    const bool orderRead = orderForm == Order::read;
    const Tasks& tasks = each.page;
    ASSERT_NO_FATAL_FAILURE(showPage(tasks, each.extra));
    const std::vector<std::shared_ptr<const domain::Task>> shownBefore = store_->sharedTasks();
    const std::uint64_t madeBefore = Testing::shownRowsMade(*store_);

    Tasks left;
    std::vector<std::string> order;
    for (const domain::Task& task : tasks) {
        if (!each.deleted.contains(task.id.value)) {
            left.push_back(task);
            order.push_back(task.id.value);
        }
    }
    dropRowsTheCutoffHides(each.extra, left);
    const QSignalSpy changed(store_.get(), &TaskListStore::tasksChanged);
    receive({.full = false,
             .tasks = {},
             .touched = each.deleted,
             .order = orderRead ? order : std::vector<std::string>{},
             .keepsOrder = !orderRead,
             .place = std::nullopt});

    ASSERT_NO_FATAL_FAILURE(expectShownAsOrderingThePageGives(left));
    EXPECT_EQ(Testing::shownRowsMade(*store_) - madeBefore, each.ordersAgain ? 1U : 0U);
    EXPECT_EQ(changed.count(), 1);
    // A single row gone is named, at its place among the rows before.
    std::vector<std::size_t> gone;
    for (std::size_t at = 0; at < shownBefore.size(); ++at) {
        if (std::ranges::find(store_->sharedTasks(), shownBefore[at]) ==
            store_->sharedTasks().end()) {
            gone.push_back(at);
        }
    }
    if (gone.size() == 1 && shownBefore.size() == store_->sharedTasks().size() + 1) {
        EXPECT_EQ(store_->shownRowChange(),
                  (TaskListShownRowChange{.kind = TaskListShownRowChange::Kind::removed,
                                          .index = gone.front(),
                                          .taskID = shownBefore[gone.front()]->id}));
    } else {
        EXPECT_EQ(store_->shownRowChange(), std::nullopt);
    }
    expectShownRowsAreThePagesOwn(each.extra);
}

INSTANTIATE_TEST_SUITE_P(
    Deletions, TaskListStoreRowsTakenOutCaseTest,
    ::testing::Combine(
        ::testing::Values(
            Case{.name = "FirstByOrderKey", .page = byOrderKey(), .deleted = {"A"}},
            Case{.name = "MiddleByOrderKey", .page = byOrderKey(), .deleted = {"C"}},
            Case{.name = "LastByOrderKey", .page = byOrderKey(), .deleted = {"E"}},
            Case{.name = "TwoApartByOrderKey", .page = byOrderKey(), .deleted = {"B", "D"}},
            Case{.name = "TheOnlyTask", .page = {listRow("A")}, .deleted = {"A"}},
            Case{.name = "AmongEqualOrderKeys", .page = equalKeys(), .deleted = {"N"}},
            Case{.name = "APinnedTask", .page = withPinned(), .deleted = {"P2"}},
            Case{.name = "AnUnpinnedTaskBelowPinnedOnes", .page = withPinned(), .deleted = {"A"}},
            Case{.name = "ACompletedTaskWithATime", .page = withCompleted(), .deleted = {"K2"}},
            Case{.name = "ACompletedTaskWithoutATime", .page = withCompleted(), .deleted = {"N2"}},
            Case{.name = "AnOpenTaskAboveCompletedOnes", .page = withCompleted(), .deleted = {"B"}},
            Case{.name = "WithRowsALaterCutoffHides",
                 .page = withCompleted(),
                 .deleted = {"A"},
                 .extra = Extra::laterCutoff},
            Case{.name = "WithAHeldRow",
                 .page = byOrderKey(),
                 .deleted = {"D"},
                 .extra = Extra::heldRow,
                 .ordersAgain = true},
            Case{.name = "TheRowAboveAHeldRow",
                 .page = byOrderKey(),
                 .deleted = {"A"},
                 .extra = Extra::heldRow,
                 .ordersAgain = true},
            Case{.name = "WithAHiddenRow",
                 .page = byOrderKey(),
                 .deleted = {"C"},
                 .extra = Extra::hiddenRow,
                 .ordersAgain = true}),
        ::testing::Values(Order::read, Order::leftUnread)),
    [](const auto& info) {
        return std::string(std::get<Case>(info.param).name) +
               (std::get<Order>(info.param) == Order::read ? "_OrderRead" : "_OrderLeftUnread");
    });

// Rows taken out of a list that is not the one shown leave the shown rows alone.
TEST_F(TaskListStoreRowsTakenOutTest, RowsTakenOutOfAnotherListLeaveTheShownRows) {
    expectAnotherListsChangeLeavesTheShownRows(
        byOrderKey(),
        {listRow("X", TaskStatus::open, "a", "L2"), listRow("Y", TaskStatus::open, "b", "L2")},
        {.full = false,
         .tasks = {},
         .touched = {"X"},
         .order = {},
         .keepsOrder = true,
         .place = std::nullopt});
}

}  // namespace task_list_store_rows_taken_out_test
}  // namespace quorla::app_composition
