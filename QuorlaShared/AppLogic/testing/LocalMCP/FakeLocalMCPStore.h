// An in-memory account store for tests of the local MCP tools: the task-list, task, comment and
// workspace reads answer from data the test sets, as the real store would.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "AppLogic/testing/LocalRepository/SyncRefusingLocalStore.h"
#include "Domain/List/List.h"
#include "Domain/List/OrderKey.h"
#include "Domain/Task/Task.h"
#include "Domain/Task/TaskComments.h"
#include "Domain/Workspace/User.h"
#include "Domain/Workspace/Workspace.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/Queries/LocalWorkspaceAttachmentCollection.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"

namespace quorla::app_logic::testing {

// What the store holds, and how its reads behave.
struct FakeLocalMCPData {
    // None answers `noAccount`.
    std::optional<domain::User> user;
    std::vector<domain::Workspace> workspaces;
    std::vector<domain::List> lists;
    std::vector<domain::Task> tasks;
    std::vector<domain::TaskComments> comments;
    // Task-list reads answer `loading`.
    bool loading = false;
    // Every read fails with `queryFailed`.
    bool failing = false;
};

// The task-list reads choose the workspace and the selected list as the real store does (the
// requested one when the user has it, else the personal or first workspace; the requested list,
// else the first in order) and carry the selected list's tasks in order. Reads run on worker
// threads, so the data is guarded; `reads` names every read in the order they ran. Queries the
// tools do not use answer `queryFailed`; subscriptions never fire.
class FakeLocalMCPStore final : public SyncRefusingLocalStore {
public:
    explicit FakeLocalMCPStore(FakeLocalMCPData data = {}) : data_(std::move(data)) {}

    void update(const std::function<void(FakeLocalMCPData&)>& change) {
        std::lock_guard lock(mutex_);
        change(data_);
    }
    [[nodiscard]] FakeLocalMCPData data() const {
        std::lock_guard lock(mutex_);
        return data_;
    }
    [[nodiscard]] std::vector<std::string> reads() const {
        std::lock_guard lock(mutex_);
        return reads_;
    }

    LocalQuery<local_db::LocalInitialTaskListState> observeInitialTaskList(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override {
        return query<local_db::LocalInitialTaskListState>(
            "observeInitialTaskList", [this, userId, listId, workspaceId] {
                return taskList(userId, listId, workspaceId, true);
            });
    }
    LocalQuery<local_db::LocalInitialTaskListState> observeTaskListContext(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override {
        return query<local_db::LocalInitialTaskListState>(
            "observeTaskListContext", [this, userId, listId, workspaceId] {
                return taskList(userId, listId, workspaceId, false);
            });
    }
    LocalQuery<std::optional<domain::Task>> observeTask(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const override {
        return query<std::optional<domain::Task>>("observeTask", [this, workspaceId, taskId] {
            const auto found = std::ranges::find_if(data_.tasks, [&](const domain::Task& task) {
                return task.workspaceId == workspaceId && task.id == taskId;
            });
            return found == data_.tasks.end() ? std::nullopt : std::optional(*found);
        });
    }
    // The list's tasks of the workspace in each order after the request's keys, as the real store
    // pages them; the read is named with its limit.
    LocalQuery<local_db::ListTaskPage> observeListTaskPage(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const local_db::ListTaskPageRequest& request) const override {
        return query<local_db::ListTaskPage>(
            "observeListTaskPage " + std::to_string(request.limit),
            [this, workspaceId, listId, request] {
                const auto run = [&](bool openOnly,
                                     const std::optional<local_db::ListTaskKey>& after,
                                     bool (*precedes)(const local_db::ListTaskKey&,
                                                      const local_db::ListTaskKey&)) {
                    // Keyed once: the keys hold copies of the texts.
                    std::vector<std::pair<local_db::ListTaskKey, const domain::Task*>> keyed;
                    for (const domain::Task& task : data_.tasks) {
                        if (task.workspaceId != workspaceId || task.listId != listId ||
                            (openOnly && task.status != domain::TaskStatus::open) ||
                            (request.assignee &&
                             std::ranges::find(task.assigneeUserIds, *request.assignee) ==
                                 task.assigneeUserIds.end())) {
                            continue;
                        }
                        local_db::ListTaskKey key = local_db::listTaskKey(task);
                        if (!after || precedes(*after, key)) {
                            keyed.emplace_back(std::move(key), &task);
                        }
                    }
                    std::ranges::sort(keyed, [&](const auto& a, const auto& b) {
                        return precedes(a.first, b.first);
                    });
                    local_db::ListTaskRun read;
                    read.ended = std::cmp_less(keyed.size(), request.limit);
                    if (!read.ended) {
                        keyed.resize(static_cast<std::size_t>(request.limit));
                    }
                    if (!keyed.empty()) {
                        read.last = keyed.back().first;
                    }
                    for (const auto& [key, task] : keyed) {
                        read.tasks.push_back(*task);
                    }
                    return read;
                };
                local_db::ListTaskPage page;
                if (request.readsPlaces) {
                    page.places = run(false, request.placesAfter, &local_db::placePrecedes);
                }
                page.open = run(true, request.openAfter, &local_db::openTaskPrecedes);
                return page;
            });
    }
    LocalQuery<domain::TaskComments> observeTaskComments(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const override {
        return query<domain::TaskComments>("observeTaskComments", [this, workspaceId, taskId] {
            const auto found =
                std::ranges::find_if(data_.comments, [&](const domain::TaskComments& comments) {
                    return comments.workspaceId == workspaceId && comments.taskId == taskId;
                });
            return found == data_.comments.end() ? domain::TaskComments{.comments = {},
                                                                        .taskId = taskId,
                                                                        .workspaceId = workspaceId}
                                                 : *found;
        });
    }
    local_db::LocalSyncReadResult<std::vector<domain::Workspace>> readWorkspaces(
        const domain::UserId& userId) const override {
        std::lock_guard lock(mutex_);
        reads_.emplace_back("readWorkspaces");
        if (data_.failing || !data_.user || data_.user->id != userId) {
            return std::unexpected(local_db::LocalSyncReadError{});
        }
        std::vector<domain::Workspace> found;
        for (const domain::WorkspaceId& id : data_.user->workspaceIds) {
            const auto workspace = std::ranges::find(data_.workspaces, id, &domain::Workspace::id);
            if (workspace == data_.workspaces.end()) {
                return std::unexpected(local_db::LocalSyncReadError{});
            }
            found.push_back(*workspace);
        }
        return found;
    }
    LocalSyncQuery<std::vector<domain::Workspace>> observeWorkspaces(
        const domain::UserId& userId) const override {
        return {
            .reader = [this, userId] { return readWorkspaces(userId); },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
    }

    LocalQuery<bool> observeUserCreatedTaskExists() const override { return unused<bool>(); }
    LocalQuery<std::int64_t> observeWorkspaceTaskCount(
        const domain::WorkspaceId& /*workspaceId*/) const override {
        return unused<std::int64_t>();
    }
    LocalQuery<std::vector<domain::Task>> observeVisibleListTasks(
        const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
        const std::optional<domain::Instant>& /*completedAfter*/,
        bool /*hidesImmediately*/) const override {
        return unused<std::vector<domain::Task>>();
    }
    LocalQuery<std::int64_t> observePreviousCompletedTaskCount(
        const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
        const domain::Instant& /*completedThrough*/, bool /*hidesImmediately*/) const override {
        return unused<std::int64_t>();
    }
    LocalQuery<std::vector<domain::Task>> observePreviousCompletedTasks(
        const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
        const domain::Instant& /*completedThrough*/, bool /*hidesImmediately*/,
        const std::optional<local_db::PreviousCompletedTaskCursor>& /*after*/,
        std::int64_t /*limit*/) const override {
        return unused<std::vector<domain::Task>>();
    }
    LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>> observeTaskCommentCounts(
        const domain::WorkspaceId& /*workspaceId*/) const override {
        return unused<std::unordered_map<domain::TaskId, std::int64_t>>();
    }
    // The workspace's open tasks due before `seconds`, and its open recurring tasks without due
    // that appeared before it, in stored order; the read is named with its bound.
    LocalQuery<std::vector<domain::Task>> observeOpenTasksDueBefore(
        const domain::WorkspaceId& workspaceId, std::int64_t seconds) const override {
        return query<std::vector<domain::Task>>(
            "observeOpenTasksDueBefore " + std::to_string(seconds), [this, workspaceId, seconds] {
                return workspaceTasks(workspaceId, [seconds](const domain::Task& task) {
                    if (task.status != domain::TaskStatus::open) {
                        return false;
                    }
                    if (const auto* due = std::get_if<domain::ScheduledDue>(&task.due)) {
                        return due->at.seconds < seconds;
                    }
                    return task.recurrence && task.appearedAt && task.appearedAt->seconds < seconds;
                });
            });
    }
    LocalQuery<local_db::LocalWorkspaceAttachmentCollection> observeWorkspaceAttachments(
        const domain::WorkspaceId& /*workspaceId*/) const override {
        return unused<local_db::LocalWorkspaceAttachmentCollection>();
    }
    // The workspace's tasks whose title, note or a subtask's text holds `searchText` as it is
    // (no folding), in stored order; an empty text finds nothing.
    LocalQuery<std::vector<domain::Task>> observeTaskSearch(
        const domain::WorkspaceId& workspaceId, const std::string& searchText,
        std::optional<std::int64_t> /*pages*/) const override {
        return query<std::vector<domain::Task>>(
            "observeTaskSearch", [this, workspaceId, searchText] {
                return workspaceTasks(workspaceId, [&searchText](const domain::Task& task) {
                    const auto holds = [&searchText](const std::string& text) {
                        return !searchText.empty() && text.contains(searchText);
                    };
                    return holds(task.title.value) || (task.note && holds(task.note->value)) ||
                           std::ranges::any_of(task.subtasks, [&](const domain::Subtask& subtask) {
                               return holds(subtask.text.value);
                           });
                });
            });
    }
    LocalSyncQuery<std::vector<domain::WorkspacePendingMember>> observeWorkspacePendingMembers(
        const domain::WorkspaceId& /*workspaceId*/) const override {
        return {
            .reader =
                [] {
                    return local_db::LocalSyncReadResult<
                        std::vector<domain::WorkspacePendingMember>>(
                        std::unexpected(local_db::LocalSyncReadError{}));
                },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
    }

private:
    // A query whose reader records its name and answers `answer()` under the lock, or
    // `queryFailed` while reads fail. The store must outlive its queries.
    template <class Value, class Answer>
    LocalQuery<Value> query(std::string name, Answer answer) const {
        return {
            .reader =
                [this, name = std::move(name), answer = std::move(answer)] {
                    std::lock_guard lock(mutex_);
                    reads_.push_back(name);
                    if (data_.failing) {
                        return typename LocalQuery<Value>::Result(
                            std::unexpected(local_db::LocalRepositoryReadError::queryFailed));
                    }
                    return typename LocalQuery<Value>::Result(answer());
                },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
    }

    template <class Value>
    LocalQuery<Value> unused() const {
        return {
            .reader =
                [] {
                    return typename LocalQuery<Value>::Result(
                        std::unexpected(local_db::LocalRepositoryReadError::queryFailed));
                },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
    }

    // Called under the lock.
    template <class Filter>
    std::vector<domain::Task> workspaceTasks(const domain::WorkspaceId& workspaceId,
                                             Filter filter) const {
        std::vector<domain::Task> found;
        std::ranges::copy_if(data_.tasks, std::back_inserter(found), [&](const domain::Task& task) {
            return task.workspaceId == workspaceId && filter(task);
        });
        return found;
    }

    // Called under the lock.
    local_db::LocalInitialTaskListState taskList(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId, bool withTasks) const {
        if (!data_.user || data_.user->id != userId) {
            return local_db::LocalInitialTaskListState::noAccount();
        }
        const domain::User& user = *data_.user;
        if (user.workspaceIds.empty()) {
            return local_db::LocalInitialTaskListState::noWorkspaces(user);
        }
        const domain::WorkspaceId chosen =
            workspaceId &&
                    std::ranges::find(user.workspaceIds, *workspaceId) != user.workspaceIds.end()
                ? *workspaceId
                : user.personalWorkspaceId.value_or(user.workspaceIds.front());
        const auto workspace = std::ranges::find(data_.workspaces, chosen, &domain::Workspace::id);
        std::vector<domain::List> lists;
        std::ranges::copy_if(data_.lists, std::back_inserter(lists),
                             [&](const domain::List& list) { return list.workspaceId == chosen; });
        if (data_.loading || workspace == data_.workspaces.end() || lists.empty()) {
            return local_db::LocalInitialTaskListState::loading();
        }
        std::ranges::stable_sort(lists, domain::precedesInSiblingOrder<domain::List>);
        const auto requested = std::ranges::find_if(
            lists, [&](const domain::List& list) { return listId && list.id == *listId; });
        local_db::LocalReadyTaskListState ready{
            .lists = lists,
            .selectedList = requested == lists.end() ? lists.front() : *requested,
            .tasks = {},
            .taskComments = {},
            .user = user,
            .workspace = *workspace};
        if (withTasks) {
            std::ranges::copy_if(
                data_.tasks, std::back_inserter(ready.tasks), [&](const domain::Task& task) {
                    return task.workspaceId == chosen && task.listId == ready.selectedList.id;
                });
            std::ranges::stable_sort(ready.tasks, domain::precedesInSiblingOrder<domain::Task>);
        }
        return local_db::LocalInitialTaskListState::ready(std::move(ready));
    }

    mutable std::mutex mutex_;
    FakeLocalMCPData data_;
    mutable std::vector<std::string> reads_;
};

}  // namespace quorla::app_logic::testing
