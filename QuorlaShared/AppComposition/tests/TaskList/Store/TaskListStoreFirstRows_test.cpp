// A list page that shows no rows yet shows the first open tasks of the list before every row: they
// are the first rows of the whole list, and what the page shows at last is what a full read of
// the database gives.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QObject>

#include "AppComposition/TaskList/Store/TaskListStore.h"
#include "AppComposition/testing/LocalAccountFixture.h"
#include "AppComposition/testing/TaskListStoreHarness.h"
#include "AppComposition/testing/TaskListTestRows.h"
#include "AppLogic/TaskList/TaskListCompletedLogic.h"
#include "AppLogic/testing/AccountData/AccountDataFixtures.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Runtime/testing/EventLoopDriving.h"

namespace quorla::app_composition {
namespace task_list_store_first_rows_test {

using app_logic::testing::listOf;
using app_logic::testing::testTask;
using IDs = std::vector<std::string>;
using Tasks = std::vector<domain::Task>;

// 2027-01-01 10:00 UTC, on the account's and the store's clocks.
constexpr std::int64_t kNowMilliseconds = 1'798'797'600'000;
constexpr std::int64_t kNowSeconds = kNowMilliseconds / 1000;
constexpr auto kFirstRows = static_cast<std::size_t>(TaskListStore::kListFirstRows);

std::string numbered(const char* prefix, int number) {
    std::string digits = std::to_string(number);
    return prefix + std::string(3 - digits.size(), '0') + digits;
}

// "l1": `open` open tasks "o000"... by order key, the first `pinned` of them pinned (each later one
// pinned a second later, so it shows before), and `completed` tasks completed an hour ago; "l2"
// to "l4": one task each.
Tasks seeded(int open, int pinned, int completed) {
    Tasks tasks;
    for (int index = 0; index < open; ++index) {
        domain::Task task =
            testTask(numbered("o", index).c_str(), "l1", numbered("0k", index).c_str());
        if (index < pinned) {
            task.pinnedAt =
                domain::Instant{.seconds = kNowSeconds - 7200 + index, .nanoseconds = 0};
        }
        tasks.push_back(std::move(task));
    }
    for (int index = 0; index < completed; ++index) {
        domain::Task task =
            testTask(numbered("c", index).c_str(), "l1", numbered("1c", index).c_str());
        task.status = domain::TaskStatus::completed;
        task.completedAt = domain::Instant{.seconds = kNowSeconds - 3600, .nanoseconds = 0};
        tasks.push_back(std::move(task));
    }
    for (const char* list : {"l2", "l3", "l4"}) {
        tasks.push_back(testTask((std::string("in-") + list).c_str(), list, "a"));
    }
    return tasks;
}

// Each set of rows the store shows for "l1", once, in the order they came; `onShown` runs with each
// new one.
class ShownRows {
public:
    explicit ShownRows(const TaskListStore& store) : store_(store) {
        QObject::connect(&store, &TaskListStore::tasksChanged, &context_, [this] { record(); });
    }

    [[nodiscard]] const std::vector<IDs>& shown() const { return shown_; }
    std::function<void(const IDs&)> onShown;

private:
    void record() {
        if (store_.selectedListID() != domain::ListId{"l1"}) {
            return;
        }
        IDs ids = testing::taskIDs(store_.tasks());
        if (ids.empty() || (!shown_.empty() && shown_.back() == ids)) {
            return;
        }
        shown_.push_back(std::move(ids));
        if (onShown) {
            onShown(shown_.back());
        }
    }

    const TaskListStore& store_;
    QObject context_;
    std::vector<IDs> shown_;
};

class TaskListStoreFirstRowsTest : public ::testing::Test {
protected:
    explicit TaskListStoreFirstRowsTest(const Tasks& tasks)
        : account_({listOf("l1", "a"), listOf("l2", "b"), listOf("l3", "c"), listOf("l4", "d")},
                   tasks) {
        account_.clock()->setNowMilliseconds(kNowMilliseconds);
        harness_.clock.setNowMilliseconds(kNowMilliseconds);
        harness_.zoneSource->set("UTC");
    }
    void TearDown() override { harness_.clock.cancelSleepers(); }

    // "l1" as a full read of the database orders it on screen.
    [[nodiscard]] IDs fullRead() const {
        auto read = account_.controller()
                        ->observeVisibleListTasks(domain::ListId{"l1"}, std::nullopt, false)
                        ->reader();
        return read ? testing::taskIDs(app_logic::TaskListCompletedLogic::ordered(*read)) : IDs{};
    }
    // Waits until the store shows every row of "l1".
    [[nodiscard]] bool showsFullRead(const TaskListStore& store) const {
        const IDs expected = fullRead();
        return runtime::runUntil([&] { return testing::taskIDs(store.tasks()) == expected; });
    }

    testing::LocalAccountFixture account_;
    testing::TaskListStoreHarness harness_{account_.controller()};
};

struct Case {
    const char* name;
    int open;
    int pinned;
    int completed;
    // Whether the first rows show before the whole list.
    bool firstRowsShown;
};

void PrintTo(const Case& each, std::ostream* out) {
    *out << each.name;
}

class TaskListStoreFirstRowsOpenTest : public TaskListStoreFirstRowsTest,
                                       public ::testing::WithParamInterface<Case> {
protected:
    TaskListStoreFirstRowsOpenTest()
        : TaskListStoreFirstRowsTest(
              seeded(GetParam().open, GetParam().pinned, GetParam().completed)) {}
};

TEST_P(TaskListStoreFirstRowsOpenTest, TheFirstRowsAreTheFirstOfTheWholeListThatFollows) {
    const auto store = harness_.makeStore(true, false);
    ShownRows rows(*store);
    // A drag while only the first rows show would place the task by them alone.
    std::optional<QCoro::Task<bool>> dragged;
    rows.onShown = [&](const IDs& ids) {
        if (!dragged && ids.size() == kFirstRows) {
            IDs order = ids;
            std::swap(order[kFirstRows - 2], order[kFirstRows - 1]);
            dragged = store->reorder(order, order[kFirstRows - 1]);
        }
    };

    ASSERT_TRUE(showsFullRead(*store));

    const IDs full = fullRead();
    ASSERT_FALSE(rows.shown().empty());
    EXPECT_EQ(rows.shown().back(), full);
    if (GetParam().firstRowsShown) {
        ASSERT_EQ(rows.shown().size(), 2U);
        EXPECT_EQ(rows.shown().front(), IDs(full.begin(), full.begin() + kFirstRows));
        ASSERT_TRUE(dragged.has_value());
        EXPECT_FALSE(runtime::runToCompletion(std::move(*dragged)));
        EXPECT_EQ(testing::taskIDs(store->tasks()), full);
    } else {
        EXPECT_EQ(rows.shown().size(), 1U);
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, TaskListStoreFirstRowsOpenTest,
                         ::testing::Values(Case{"MoreOpenTasksThanTheFirstRows", 250, 0, 3, true},
                                           Case{"PinnedTasksFirst", 250, 120, 3, true},
                                           Case{"AsManyOpenTasksAsTheFirstRows", 100, 0, 3, true},
                                           Case{"FewerOpenTasksThanTheFirstRows", 99, 0, 3, false}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

class TaskListStoreFirstRowsPinnedTest : public TaskListStoreFirstRowsTest {
protected:
    TaskListStoreFirstRowsPinnedTest() : TaskListStoreFirstRowsTest(seeded(250, 120, 0)) {}
};

TEST_F(TaskListStoreFirstRowsPinnedTest, ANewTaskWhileOnlyPinnedFirstRowsShowGoesAboveTheUnpinned) {
    const auto store = harness_.makeStore(true, false);
    ShownRows rows(*store);
    store->changeComposerText("New");
    std::optional<QCoro::Task<void>> submitted;
    rows.onShown = [&](const IDs& ids) {
        if (!submitted && ids.size() == kFirstRows) {
            submitted = store->submit();
        }
    };

    ASSERT_TRUE(runtime::runUntil([&] { return submitted.has_value(); }));
    runtime::runToCompletion(std::move(*submitted));

    ASSERT_TRUE(showsFullRead(*store));
    const IDs shown = testing::taskIDs(store->tasks());
    ASSERT_EQ(shown.size(), 251U);
    EXPECT_EQ(shown[120], "new-task");
}

class TaskListStoreFirstRowsReturnTest : public TaskListStoreFirstRowsTest,
                                         public ::testing::WithParamInterface<const char*> {
protected:
    TaskListStoreFirstRowsReturnTest() : TaskListStoreFirstRowsTest(seeded(250, 0, 0)) {}
};

// Back on a list whose first visible task was remembered: its first rows show only when they
// hold that task, so the view comes back to it.
TEST_P(TaskListStoreFirstRowsReturnTest, BackOnAListItsFirstRowsShowOnlyWithTheRememberedTask) {
    const auto store = harness_.makeStore(true, false);
    ASSERT_TRUE(showsFullRead(*store));
    store->rememberFirstVisibleTask(domain::TaskId{GetParam()}, testing::listSelection("l1"),
                                    domain::WorkspaceId{testing::kWorkspaceID});
    runtime::runToCompletion(store->selectList("l4"));
    ASSERT_TRUE(
        runtime::runUntil([&] { return !store->listPageStates().contains(domain::ListId{"l1"}); }));

    ShownRows rows(*store);
    runtime::runToCompletion(store->selectList("l1"));
    ASSERT_TRUE(showsFullRead(*store));

    const IDs full = fullRead();
    const bool amongFirstRows =
        std::find(full.begin(), full.begin() + kFirstRows, GetParam()) != full.begin() + kFirstRows;
    std::vector<IDs> expected;
    if (amongFirstRows) {
        expected.emplace_back(full.begin(), full.begin() + kFirstRows);
    }
    expected.push_back(full);
    EXPECT_EQ(rows.shown(), expected);
}

INSTANTIATE_TEST_SUITE_P(Remembered, TaskListStoreFirstRowsReturnTest,
                         ::testing::Values("o050", "o150"));

}  // namespace task_list_store_first_rows_test
}  // namespace quorla::app_composition
