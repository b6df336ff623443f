#include "Persistence/Rows/TaskChildRowsRead.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LocalDBModel/testing/SyncStore/StoredAccountFixture.h"
#include "Persistence/testing/SqlSyncStore.h"

namespace quorla::persistence {
namespace {

using local_db::LocalTaskChildRows;
using local_db::TaskProjectionRecord;
using local_db::testing::storeTask;
using local_db::testing::taskOf;

std::string taskId(int number) {
    char id[16];
    std::snprintf(id, sizeof id, "t%04d", number);
    return id;
}

// Reads the child rows of `tasks` at once and task by task, which must agree.
void expectTheSameAsTaskByTask(SqlAccountDriver& driver,
                               const std::vector<TaskProjectionRecord>& tasks) {
    const std::vector<LocalTaskChildRows> atOnce = driver.readTaskChildRows(tasks);
    ASSERT_EQ(atOnce.size(), tasks.size());
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        const domain::WorkspaceId workspaceId{tasks[index].workspaceId.value};
        const std::string& id = tasks[index].id.value;
        SCOPED_TRACE(tasks[index].workspaceId.value + "/" + id);
        EXPECT_EQ(atOnce[index].subtasks, driver.readSubtasks(workspaceId, id));
        EXPECT_EQ(atOnce[index].reminders, driver.readTaskReminders(workspaceId, id));
        EXPECT_EQ(atOnce[index].assignees, driver.readTaskAssignees(workspaceId, id));
    }
}

// More tasks than one statement binds, the same id in two workspaces, a task asked for twice,
// extra child rows whose order is not the order they went in, and ids that differ only in case.
TEST(TaskChildRowsRead, GivesEachTaskWhatItsOwnReadsGive) {
    testing::SqlSyncStore store;
    auto state = local_db::testing::storedAccount();
    const int count = static_cast<int>(kMostTaskIdsPerChildStatement) + 6;
    for (int number = 0; number < count; ++number) {
        storeTask(state, taskOf(taskId(number).c_str(), "a"));
    }
    domain::Task elsewhere = taskOf("t0001", "a", "P1");
    elsewhere.workspaceId = domain::WorkspaceId{"p"};
    storeTask(state, elsewhere);
    storeTask(state, taskOf("T0001", "b"));
    ASSERT_FALSE(state.subtasks.empty());
    ASSERT_FALSE(state.taskReminders.empty());
    ASSERT_FALSE(state.taskAssignees.empty());
    auto extraSubtask = state.subtasks.front();
    extraSubtask.id = "0-first";
    extraSubtask.orderKey = "0";
    state.subtasks.push_back(extraSubtask);
    auto extraAssignee = state.taskAssignees.front();
    extraAssignee.userId = "0-first";
    state.taskAssignees.push_back(extraAssignee);
    store.setState(state);

    std::vector<TaskProjectionRecord> tasks = state.tasks;
    std::ranges::reverse(tasks);
    tasks.push_back(state.tasks.front());
    expectTheSameAsTaskByTask(*store.accountDriver(), tasks);

    const auto first = store.accountDriver()->readTaskChildRows({state.tasks.front()});
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].subtasks.front().id.value, "0-first");
    EXPECT_EQ(first[0].assignees.front().userId.value, "0-first");
    EXPECT_TRUE(store.accountDriver()->readTaskChildRows({}).empty());
    EXPECT_TRUE(store.unreadableRows().empty());
}

// Tasks of "w" with and without each kind of child row (task n keeps its subtasks when bit 0 of n
// is set, its reminders for bit 1, its assignees for bit 2), beside tasks of "p" that keep all:
// each kind's rows pass the tasks that have none and still land on their own tasks.
TEST(TaskChildRowsRead, GivesTasksWithoutSomeKindsOfChildRowsNoneOfThem) {
    testing::SqlSyncStore store;
    auto state = local_db::testing::storedAccount();
    const int count = 16;
    for (int number = 0; number < count; ++number) {
        storeTask(state, taskOf(taskId(number).c_str(), "a"));
        domain::Task elsewhere = taskOf(taskId(number * 2).c_str(), "a", "P1");
        elsewhere.workspaceId = domain::WorkspaceId{"p"};
        storeTask(state, elsewhere);
    }
    const auto numberOf = [](const std::string& id) { return std::stoi(id.substr(1)); };
    const auto dropsUnlessBit = [&](int bit) {
        return [&numberOf, bit](const auto& row) {
            return row.workspaceId.value == "w" && ((numberOf(row.taskId.value) >> bit) & 1) == 0;
        };
    };
    std::erase_if(state.subtasks, dropsUnlessBit(0));
    std::erase_if(state.taskReminders, dropsUnlessBit(1));
    std::erase_if(state.taskAssignees, dropsUnlessBit(2));
    store.setState(state);

    expectTheSameAsTaskByTask(*store.accountDriver(), state.tasks);

    const auto children = store.accountDriver()->readTaskChildRows(state.tasks);
    ASSERT_EQ(children.size(), state.tasks.size());
    for (std::size_t index = 0; index < state.tasks.size(); ++index) {
        const TaskProjectionRecord& task = state.tasks[index];
        SCOPED_TRACE(task.workspaceId.value + "/" + task.id.value);
        const int number = task.workspaceId.value == "w" ? numberOf(task.id.value) : 0b111;
        EXPECT_EQ(children[index].subtasks.size(), (number & 1) != 0 ? 1U : 0U);
        EXPECT_EQ(children[index].reminders.size(), (number & 2) != 0 ? 1U : 0U);
        EXPECT_EQ(children[index].assignees.size(), (number & 4) != 0 ? 1U : 0U);
    }
    EXPECT_TRUE(store.unreadableRows().empty());
}

}  // namespace
}  // namespace quorla::persistence
