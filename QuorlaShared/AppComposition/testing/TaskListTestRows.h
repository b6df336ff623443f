// Rows of the task list store's tests: tabs, held rows and the identifiers of shown rows.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QUuid>

#include "AppComposition/TaskList/Store/TaskListPageState.h"
#include "AppComposition/TaskList/Store/TaskListStoreValues.h"
#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "AppLogic/Analytics/ProductAnalyticsReporting.h"
#include "AppLogic/Navigation/Route.h"
#include "AppLogic/testing/LocalMCP/LocalMCPTestAccount.h"
#include "Domain/Task/Task.h"
#include "Domain/testing/TaskFixtures.h"
#include "Domain/testing/WorkspaceFixtures.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"

namespace quorla::app_composition::testing {

inline app_logic::TaskListRoute::Selection listSelection(const char* listID) {
    return app_logic::TaskListRoute::List{listID};
}

// A row held at `index` before `followers`, with a new token and every flag false.
inline TaskListCompletingTodayTask heldRow(domain::Task task, std::int64_t index,
                                           std::vector<std::string> followers) {
    TaskListCompletingTodayTask completing{.task = std::move(task),
                                           .index = index,
                                           .followingTaskIDs = {},
                                           .token = QUuid::createUuid(),
                                           .reopening = false,
                                           .pauseFinished = false,
                                           .departing = false};
    for (auto& follower : followers) {
        completing.followingTaskIDs.push_back(domain::TaskId{std::move(follower)});
    }
    return completing;
}

// A task of list `listID` in workspace "w1".
inline domain::Task listRow(const char* id, domain::TaskStatus status = domain::TaskStatus::open,
                            const char* orderKey = "a", const char* listID = "L1") {
    domain::Task task = app_logic::testing::testTask(id, listID, orderKey);
    task.status = status;
    return task;
}

// Every field filled, open and unpinned, in list "l1" of "w1": "task-1NNNN" with order key
// "a1NNNN" and title "Task number N", so the benchmarks' rows sort by `index`.
inline domain::CreateTaskInput numberedOpenTaskInput(int index) {
    auto input = domain::testing::fullTaskInput();
    input.id = domain::TaskId{"task-" + std::to_string(10000 + index)};
    input.workspaceId = domain::WorkspaceId{"w1"};
    input.listId = domain::ListId{"l1"};
    input.orderKey = domain::OrderKey{"a" + std::to_string(10000 + index)};
    input.status = domain::TaskStatus::open;
    input.completedAt = std::nullopt;
    input.pinnedAt = std::nullopt;
    input.title = "Task number " + std::to_string(index);
    return input;
}

// User "u", a member of w1 and w2, ready in `workspace` with `lists` and `tasks`; the workspace's
// members are `members` in that order, each named after its id.
inline local_db::LocalInitialTaskListState memberAccount(const std::string& workspace,
                                                         std::vector<domain::List> lists,
                                                         const std::vector<std::string>& members,
                                                         std::vector<domain::Task> tasks = {}) {
    domain::Workspace current;
    current.id = {workspace};
    for (const std::string& member : members) {
        current.memberships.push_back(domain::testing::membershipOf(
            member, domain::MembershipRole::member, workspace, member));
    }
    domain::List selected = lists.empty() ? domain::List{} : lists.front();
    return local_db::LocalInitialTaskListState::ready({
        .lists = std::move(lists),
        .selectedList = std::move(selected),
        .tasks = std::move(tasks),
        .taskComments = {},
        .user = {.id = {"u"}, .personalWorkspaceId = {}, .workspaceIds = {{"w1"}, {"w2"}}},
        .workspace = std::move(current),
    });
}

// The analytics event of a task operation's outcome.
inline app_logic::ProductEvent taskOperation(app_logic::ProductTaskAction action, bool succeeded) {
    return {app_logic::ProductEvent::TaskOperationCompleted{
        .action = action,
        .result = succeeded ? app_logic::ProductOperationResult::succeeded
                            : app_logic::ProductOperationResult::failed}};
}

inline app_logic::AccountTaskQueryState readyRows(std::vector<domain::Task> tasks) {
    return app_logic::AccountTaskQueryState{
        app_logic::AccountTaskQueryState::Ready{std::move(tasks)}};
}

inline std::vector<std::string> taskIDs(const std::vector<domain::Task>& tasks) {
    std::vector<std::string> result;
    for (const domain::Task& task : tasks) {
        result.push_back(task.id.value);
    }
    return result;
}

inline std::vector<std::string> taskIDs(const TaskListPageState::SharedTasks& tasks) {
    std::vector<std::string> result;
    for (const auto& task : tasks) {
        result.push_back(task->id.value);
    }
    return result;
}

// A list page's rows made from `tasks`, each its own value.
inline TaskListPageState::SharedTasks sharedRows(std::vector<domain::Task> tasks) {
    return std::get<TaskListPageState::Ready>(readyTaskListPage(std::move(tasks)).value).tasks;
}

// A list page's rows copied.
inline std::vector<domain::Task> pageTasks(const TaskListPageState::SharedTasks& rows) {
    std::vector<domain::Task> tasks;
    tasks.reserve(rows.size());
    for (const auto& row : rows) {
        tasks.push_back(*row);
    }
    return tasks;
}

}  // namespace quorla::app_composition::testing
