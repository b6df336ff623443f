// The task list store's tests of a change to the shown list's page: a store on list L1 of "w1"
// whose page reads have landed, pages of pinned and completed rows, and the held, hidden or
// cut-off rows a case sets up before the change comes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListStoreTesting.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"

namespace quorla::app_composition::testing {

// 2025-01-15 10:00 in Tokyo, the harness's clock.
inline constexpr std::int64_t kHarnessNowSeconds = 1736902800;

inline domain::Task pinned(domain::Task task, std::int64_t secondsAgo) {
    task.pinnedAt = domain::Instant{.seconds = kHarnessNowSeconds - secondsAgo, .nanoseconds = 0};
    return task;
}

inline domain::Task completed(domain::Task task, std::optional<std::int64_t> secondsAgo) {
    task.status = domain::TaskStatus::completed;
    if (secondsAgo) {
        task.completedAt =
            domain::Instant{.seconds = kHarnessNowSeconds - *secondsAgo, .nanoseconds = 0};
    }
    return task;
}

// Pinned rows first, the latest pinned first, then the others by order key.
inline std::vector<domain::Task> withPinned() {
    using domain::TaskStatus;
    return {listRow("A", TaskStatus::open, "a"), pinned(listRow("P1", TaskStatus::open, "z"), 60),
            listRow("B", TaskStatus::open, "b"), pinned(listRow("P2", TaskStatus::open, "y"), 10),
            listRow("C", TaskStatus::open, "c")};
}

// Open rows, then the completed ones without a time as the page has them, then those with a
// time, the latest first.
inline std::vector<domain::Task> withCompleted() {
    using domain::TaskStatus;
    return {completed(listRow("K1", TaskStatus::open, "a"), 600),
            listRow("A", TaskStatus::open, "b"),
            completed(listRow("N2", TaskStatus::open, "c"), std::nullopt),
            completed(listRow("K2", TaskStatus::open, "d"), 60),
            listRow("B", TaskStatus::open, "e"),
            completed(listRow("N1", TaskStatus::open, "f"), std::nullopt),
            completed(listRow("K3", TaskStatus::open, "g"), 3600)};
}

enum class ShownPageExtra {
    none,
    // "B" is held in place while its completion shows.
    heldRow,
    // "A" is hidden while its reopen is awaited.
    hiddenRow,
    // Once the page came, a later cut-off hides the rows completed more than 20 minutes ago.
    laterCutoff,
};

// A store on list L1 of "w1" (lists L1 and L2) whose page reads of both lists have landed.
class TaskListShownPageTest : public ::testing::Test {
protected:
    using Testing = TaskListStoreTesting;

    void SetUp() override {
        store_ = harness_.makeStore();
        ASSERT_TRUE(Testing::showListWithPagesRead(*store_, "L1", {"L2"}));
    }
    void TearDown() override { harness_.clock.cancelSleepers(); }

    [[nodiscard]] std::vector<domain::Task> page() const { return pageTasks(pageRows()); }
    [[nodiscard]] const TaskListPageState::SharedTasks& pageRows() const {
        return std::get<TaskListPageState::Ready>(
                   store_->listPageStates().at(domain::ListId{"L1"}).value)
            .tasks;
    }
    // A change of the page of `list`, the shown one unless named.
    void receive(local_db::VisibleListTaskChanges changes, const char* list = "L1") {
        Testing::receiveListPageChanges(*store_, std::move(changes), domain::ListId{list},
                                        domain::WorkspaceId{"w1"}, domain::UserId{"u"});
    }
    [[nodiscard]] static local_db::VisibleListTaskChanges fullRead(
        std::vector<domain::Task> tasks) {
        return {.full = true,
                .tasks = std::move(tasks),
                .touched = {},
                .order = {},
                .keepsOrder = false,
                .place = std::nullopt};
    }

    // The page read in full as `tasks`, with `extra` set up and the shown rows made from it.
    void showPage(const std::vector<domain::Task>& tasks, ShownPageExtra extra) {
        receive(fullRead(tasks));
        if (extra == ShownPageExtra::heldRow) {
            const auto held = std::ranges::find(tasks, domain::TaskId{"B"}, &domain::Task::id);
            ASSERT_NE(held, tasks.end());
            Testing::setCompletingListTasks(*store_,
                                            {{held->id, heldRow(completed(*held, 0), 1, {"C"})}});
        } else if (extra == ShownPageExtra::hiddenRow) {
            Testing::setReopeningListTaskIDs(*store_, {domain::TaskId{"A"}});
        } else if (extra == ShownPageExtra::laterCutoff) {
            Testing::setCompletedBoundary(*store_, laterCutoff(),
                                          domain::CompletedTaskVisibility::day1);
        }
        Testing::updateVisibleTasks(*store_);
    }

    // `rows` less those the later cut-off hides, when `extra` is that cut-off.
    static void dropRowsTheCutoffHides(ShownPageExtra extra, std::vector<domain::Task>& rows) {
        if (extra == ShownPageExtra::laterCutoff) {
            std::erase_if(rows, [](const domain::Task& task) {
                return task.completedAt && task.completedAt->seconds <= laterCutoff().seconds;
            });
        }
    }

    // The page is now `pageNow`, and the shown rows are what ordering it gives.
    void expectShownAsOrderingThePageGives(const std::vector<domain::Task>& pageNow) const {
        ASSERT_EQ(taskIDs(page()), taskIDs(pageNow));
        const std::vector<domain::Task> expected =
            Testing::visibleListTasks(*store_, pageNow, domain::ListId{"L1"}, std::nullopt);
        EXPECT_EQ(taskIDs(store_->tasks()), taskIDs(expected));
        EXPECT_EQ(store_->tasks(), expected);
    }

    // `change` of list L2's page, read in full as `otherPage` once the shown page was read as
    // `shownPage`, leaves the shown rows as they were: none made anew, no change told.
    void expectAnotherListsChangeLeavesTheShownRows(const std::vector<domain::Task>& shownPage,
                                                    const std::vector<domain::Task>& otherPage,
                                                    local_db::VisibleListTaskChanges change) {
        receive(fullRead(shownPage));
        receive(fullRead(otherPage), "L2");
        const std::vector<std::shared_ptr<const domain::Task>> shownBefore = store_->sharedTasks();
        const std::uint64_t madeBefore = Testing::shownRowsMade(*store_);
        const QSignalSpy changed(store_.get(), &TaskListStore::tasksChanged);

        receive(std::move(change), "L2");

        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(store_->sharedTasks(), shownBefore);
        EXPECT_EQ(Testing::shownRowsMade(*store_), madeBefore);
    }

    // Each shown row is the page's own value: no row was copied. The held row is the store's.
    void expectShownRowsAreThePagesOwn(ShownPageExtra extra) const {
        const auto& rows = pageRows();
        for (const auto& row : store_->sharedTasks()) {
            if (extra != ShownPageExtra::heldRow || row->id.value != "B") {
                EXPECT_NE(std::ranges::find(rows, row), rows.end()) << row->id.value;
            }
        }
    }

    TaskListStoreHarness harness_{app_logic::testing::readyState(
        "u", "w1", {app_logic::testing::listOf("L1", "a"), app_logic::testing::listOf("L2", "b")})};
    std::unique_ptr<TaskListStore> store_;

private:
    [[nodiscard]] static domain::Instant laterCutoff() {
        return {.seconds = kHarnessNowSeconds - 1200, .nanoseconds = 0};
    }
};

}  // namespace quorla::app_composition::testing
