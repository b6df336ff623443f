// An in-memory account store for tests of the local MCP tools: the task-list, task, comment and
// workspace reads answer from data the test sets, as the real store would.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AppLogic/testing/LocalRepository/SyncRefusingLocalStore.h"
#include "Domain/List/List.h"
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

    void update(const std::function<void(FakeLocalMCPData&)>& change);
    [[nodiscard]] FakeLocalMCPData data() const;
    [[nodiscard]] std::vector<std::string> reads() const;
    // Applies `change` to the data once `reads` reads have run, just before the next read answers,
    // on whichever thread runs it: a write landing between two reads of one tool call.
    void changeAfterReads(std::size_t reads, std::function<void(FakeLocalMCPData&)> change);

    LocalQuery<local_db::LocalInitialTaskListState> observeInitialTaskList(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override;
    LocalQuery<local_db::LocalInitialTaskListState> observeTaskListContext(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override;
    LocalQuery<std::optional<domain::Task>> observeTask(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const override;
    // The list's tasks of the workspace in each order after the request's keys, as the real store
    // pages them; the read is named with its limit.
    LocalQuery<local_db::ListTaskPage> observeListTaskPage(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const local_db::ListTaskPageRequest& request) const override;
    LocalQuery<domain::TaskComments> observeTaskComments(
        const domain::WorkspaceId& workspaceId, const domain::TaskId& taskId) const override;
    local_db::LocalSyncReadResult<std::vector<domain::Workspace>> readWorkspaces(
        const domain::UserId& userId) const override;
    LocalSyncQuery<std::vector<domain::Workspace>> observeWorkspaces(
        const domain::UserId& userId) const override;

    LocalQuery<bool> observeUserCreatedTaskExists() const override;
    LocalQuery<std::int64_t> observeWorkspaceTaskCount(
        const domain::WorkspaceId& workspaceId) const override;
    LocalQuery<std::vector<domain::Task>> observeVisibleListTasks(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) const override;
    LocalQuery<std::int64_t> observePreviousCompletedTaskCount(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const domain::Instant& completedThrough, bool hidesImmediately) const override;
    LocalQuery<std::vector<domain::Task>> observePreviousCompletedTasks(
        const domain::WorkspaceId& workspaceId, const domain::ListId& listId,
        const domain::Instant& completedThrough, bool hidesImmediately,
        const std::optional<local_db::PreviousCompletedTaskCursor>& after,
        std::int64_t limit) const override;
    LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>> observeTaskCommentCounts(
        const domain::WorkspaceId& workspaceId) const override;
    // The workspace's open tasks due before `seconds`, and its open recurring tasks without due
    // that appeared before it, in stored order; the read is named with its bound.
    LocalQuery<std::vector<domain::Task>> observeOpenTasksDueBefore(
        const domain::WorkspaceId& workspaceId, std::int64_t seconds) const override;
    LocalQuery<local_db::LocalWorkspaceAttachmentCollection> observeWorkspaceAttachments(
        const domain::WorkspaceId& workspaceId) const override;
    // The workspace's tasks whose title, note or a subtask's text holds `searchText` as it is
    // (no folding), in stored order; an empty text finds nothing.
    LocalQuery<std::vector<domain::Task>> observeTaskSearch(
        const domain::WorkspaceId& workspaceId, const std::string& searchText,
        std::optional<std::int64_t> pages) const override;
    LocalSyncQuery<std::vector<domain::WorkspacePendingMember>> observeWorkspacePendingMembers(
        const domain::WorkspaceId& workspaceId) const override;

private:
    // A query whose reader records its name and answers `answer()` under the lock, or
    // `queryFailed` while reads fail. The store must outlive its queries.
    template <class Value, class Answer>
    LocalQuery<Value> query(std::string name, Answer answer) const;

    template <class Value>
    LocalQuery<Value> unused() const;

    // Records the read named `name`, after applying the pending change that is due. Called under
    // the lock.
    void recordRead(std::string name) const;

    // Called under the lock.
    template <class Filter>
    std::vector<domain::Task> workspaceTasks(const domain::WorkspaceId& workspaceId,
                                             Filter filter) const;

    // Called under the lock.
    local_db::LocalInitialTaskListState taskList(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId, bool withTasks) const;

    mutable std::mutex mutex_;
    // Mutable: a change due after a read lands inside the next (const) read.
    mutable FakeLocalMCPData data_;
    mutable std::vector<std::string> reads_;
    std::size_t changeAfter_ = 0;
    mutable std::function<void(FakeLocalMCPData&)> pendingChange_;
};

}  // namespace quorla::app_logic::testing
