// A change that only puts one row into the selected list's page (a new task, one moved in) puts
// it among the shown rows where ordering the page places it, and one that reads a row anew where
// it stands replaces it there, without ordering the list again, whenever the shown rows are the
// page's own; held or hidden rows, a completed new row or a row that moves order the rows again.
// Either way the shown rows are exactly what ordering the page gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppComposition/tests/TaskList/Store/TaskListShownPageTest.h"

namespace quorla::app_composition {
namespace task_list_store_row_put_in_test {

using domain::TaskStatus;
using testing::completed;
using testing::kHarnessNowSeconds;
using testing::listRow;
using testing::pinned;
using testing::withCompleted;
using testing::withPinned;
using Extra = testing::ShownPageExtra;
using Kind = TaskListShownRowChange::Kind;
using Testing = testing::TaskListStoreTesting;
using Tasks = std::vector<domain::Task>;

domain::Task titled(domain::Task task, const char* title) {
    task.title = domain::TaskTitle{title};
    return task;
}

// Due at 18:00 today in Tokyo.
domain::Task due(domain::Task task) {
    task.due =
        domain::ScheduledDue{.at = {.seconds = kHarnessNowSeconds + 8 * 3600, .nanoseconds = 0},
                             .timeZone = domain::IanaTimeZone("Asia/Tokyo")};
    return task;
}

// Open rows by order key, given out of order.
Tasks byOrderKey() {
    return {listRow("C", TaskStatus::open, "c"), listRow("A", TaskStatus::open, "b"),
            listRow("E", TaskStatus::open, "e"), listRow("B", TaskStatus::open, "bb"),
            listRow("D", TaskStatus::open, "d")};
}

struct Case {
    const char* name;
    Tasks page;
    // The row read: a new one, or one of the page's read anew.
    domain::Task row;
    // Where the live query places it in the page's order.
    std::size_t orderAt = 0;
    Extra extra = Extra::none;
    // Whether the rows are ordered again rather than taken in where they stand.
    bool ordersAgain = false;
};

void PrintTo(const Case& each, std::ostream* out) {
    *out << each.name;
}

// The live query tells the change either way: with the list's order, or with the row's place
// after its neighbour.
enum class Order { read, placed };

std::string caseName(const ::testing::TestParamInfo<std::tuple<Case, Order>>& info) {
    return std::string(std::get<Case>(info.param).name) +
           (std::get<1>(info.param) == Order::read ? "_OrderRead" : "_Placed");
}

class TaskListStoreRowPutInOtherListTest : public testing::TaskListShownPageTest {};

class TaskListStoreRowPutInTest : public testing::TaskListShownPageTest,
                                  public ::testing::WithParamInterface<std::tuple<Case, Order>> {};

TEST_P(TaskListStoreRowPutInTest, PutsTheRowInAsOrderingThePageWouldShowIt) {
    const auto& [each, orderForm] = GetParam();
    ASSERT_NO_FATAL_FAILURE(showPage(each.page, each.extra));
    const std::vector<std::shared_ptr<const domain::Task>> shownBefore = store_->sharedTasks();
    const std::uint64_t madeBefore = Testing::shownRowsMade(*store_);

    // The page as a full read would now give it.
    Tasks after = each.page;
    std::erase_if(after, [&](const domain::Task& task) { return task.id == each.row.id; });
    after.insert(after.begin() + static_cast<std::ptrdiff_t>(each.orderAt), each.row);
    dropRowsTheCutoffHides(each.extra, after);
    std::vector<std::string> order;
    for (const domain::Task& task : each.page) {
        if (task.id != each.row.id) {
            order.push_back(task.id.value);
        }
    }
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(each.orderAt), each.row.id.value);
    std::optional<local_db::VisibleTaskPlace> place;
    if (orderForm == Order::placed) {
        place = local_db::VisibleTaskPlace{
            .after = each.orderAt == 0 ? std::nullopt : std::optional(order[each.orderAt - 1])};
        order.clear();
    }
    const QSignalSpy changed(store_.get(), &TaskListStore::tasksChanged);
    receive({.full = false,
             .tasks = {each.row},
             .touched = {each.row.id.value},
             .order = order,
             .keepsOrder = false,
             .place = place});

    ASSERT_NO_FATAL_FAILURE(expectShownAsOrderingThePageGives(after));
    EXPECT_EQ(page(), after);
    EXPECT_EQ(Testing::shownRowsMade(*store_) - madeBefore, each.ordersAgain ? 1U : 0U);
    EXPECT_EQ(changed.count(), 1);
    // A row put in alone is named at its place among the rows after; a row read anew where it
    // stood at its place.
    const auto& shown = store_->sharedTasks();
    const auto placed =
        std::ranges::find(shown, each.row.id, [](const auto& row) { return row->id; });
    ASSERT_NE(placed, shown.end());
    const auto index = static_cast<std::size_t>(placed - shown.begin());
    const bool wasShown =
        std::ranges::any_of(shownBefore, [&](const auto& row) { return row->id == each.row.id; });
    if (!wasShown && shown.size() == shownBefore.size() + 1) {
        EXPECT_EQ(store_->shownRowChange(),
                  (TaskListShownRowChange{
                      .kind = Kind::inserted, .index = index, .taskID = each.row.id}));
    } else if (wasShown && shown.size() == shownBefore.size() &&
               shownBefore[index]->id == each.row.id) {
        EXPECT_EQ(
            store_->shownRowChange(),
            (TaskListShownRowChange{.kind = Kind::changed, .index = index, .taskID = each.row.id}));
    } else {
        EXPECT_EQ(store_->shownRowChange(), std::nullopt);
    }
    expectShownRowsAreThePagesOwn(each.extra);
}

INSTANTIATE_TEST_SUITE_P(
    NewRows, TaskListStoreRowPutInTest,
    ::testing::Combine(
        ::testing::Values(
            Case{.name = "First", .page = byOrderKey(), .row = listRow("N", TaskStatus::open, "a")},
            Case{.name = "Middle",
                 .page = byOrderKey(),
                 .row = listRow("N", TaskStatus::open, "cc"),
                 .orderAt = 1},
            Case{.name = "Last",
                 .page = byOrderKey(),
                 .row = listRow("N", TaskStatus::open, "f"),
                 .orderAt = 5},
            Case{.name = "IntoTheEmptyList", .page = {}, .row = listRow("N")},
            Case{.name = "AmongEqualOrderKeys",
                 .page = {listRow("Q"), listRow("M"), listRow("P")},
                 .row = listRow("N"),
                 .orderAt = 2},
            Case{.name = "APinnedOne",
                 .page = withPinned(),
                 .row = pinned(listRow("N", TaskStatus::open, "m"), 30),
                 .orderAt = 3},
            Case{.name = "UnpinnedBelowPinnedOnes",
                 .page = withPinned(),
                 .row = listRow("N", TaskStatus::open, "0"),
                 .orderAt = 0},
            Case{.name = "AboveCompletedOnes",
                 .page = withCompleted(),
                 .row = listRow("N", TaskStatus::open, "z"),
                 .orderAt = 7},
            Case{.name = "DueToday",
                 .page = byOrderKey(),
                 .row = due(listRow("N", TaskStatus::open, "a"))},
            Case{.name = "ACompletedOne",
                 .page = withCompleted(),
                 .row = completed(listRow("N", TaskStatus::open, "h"), 30),
                 .orderAt = 3,
                 .ordersAgain = true},
            Case{.name = "WithRowsALaterCutoffHides",
                 .page = withCompleted(),
                 .row = listRow("N", TaskStatus::open, "a"),
                 .extra = Extra::laterCutoff,
                 .ordersAgain = true},
            Case{.name = "WithAHeldRow",
                 .page = byOrderKey(),
                 .row = listRow("N", TaskStatus::open, "a"),
                 .extra = Extra::heldRow,
                 .ordersAgain = true},
            Case{.name = "WithAHiddenRow",
                 .page = byOrderKey(),
                 .row = listRow("N", TaskStatus::open, "a"),
                 .extra = Extra::hiddenRow,
                 .ordersAgain = true}),
        ::testing::Values(Order::read, Order::placed)),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    RowsReadAnew, TaskListStoreRowPutInTest,
    ::testing::Combine(
        ::testing::Values(
            Case{.name = "RenamedFirst",
                 .page = byOrderKey(),
                 .row = titled(listRow("A", TaskStatus::open, "b"), "Renamed"),
                 .orderAt = 1},
            Case{.name = "RenamedLast",
                 .page = byOrderKey(),
                 .row = titled(listRow("E", TaskStatus::open, "e"), "Renamed"),
                 .orderAt = 2},
            Case{.name = "GivenADue",
                 .page = withPinned(),
                 .row = due(listRow("B", TaskStatus::open, "b")),
                 .orderAt = 2},
            Case{.name = "RenamedPinned",
                 .page = withPinned(),
                 .row = titled(pinned(listRow("P2", TaskStatus::open, "y"), 10), "Renamed"),
                 .orderAt = 3},
            Case{.name = "RenamedCompleted",
                 .page = withCompleted(),
                 .row = titled(completed(listRow("K2", TaskStatus::open, "d"), 60), "Renamed"),
                 .orderAt = 3},
            Case{.name = "PinnedWhereItStandsInThePage",
                 .page = withPinned(),
                 .row = pinned(listRow("C", TaskStatus::open, "c"), 5),
                 .orderAt = 4,
                 .ordersAgain = true},
            Case{.name = "RenamedWithAHeldRow",
                 .page = byOrderKey(),
                 .row = titled(listRow("D", TaskStatus::open, "d"), "Renamed"),
                 .orderAt = 4,
                 .extra = Extra::heldRow,
                 .ordersAgain = true}),
        ::testing::Values(Order::read, Order::placed)),
    caseName);

// A row put into a list that is not the one shown leaves the shown rows alone.
TEST_F(TaskListStoreRowPutInOtherListTest, ARowPutIntoAnotherListLeavesTheShownRows) {
    expectAnotherListsChangeLeavesTheShownRows(
        byOrderKey(), {listRow("X", TaskStatus::open, "a", "L2")},
        {.full = false,
         .tasks = {listRow("Y", TaskStatus::open, "b", "L2")},
         .touched = {"Y"},
         .order = {"X", "Y"},
         .keepsOrder = false,
         .place = std::nullopt});
}

}  // namespace task_list_store_row_put_in_test
}  // namespace quorla::app_composition
