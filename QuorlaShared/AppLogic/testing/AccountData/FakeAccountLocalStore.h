// A local store for tests of the account session and controller: task-list reads answer a state
// the test sets, may be held and released in any order, and change callbacks fire on demand.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "AppLogic/testing/LocalRepository/SyncRefusingLocalStore.h"
#include "LocalDBModel/Queries/LocalInitialTaskListState.h"
#include "LocalDBModel/Queries/LocalWorkspaceAttachmentCollection.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "Runtime/testing/EventLoopDriving.h"
#include "Runtime/testing/ScopedPoolThreadLimit.h"

namespace quorla::app_logic::testing {

// Reads run on worker threads, so everything is guarded, and a read that starts wakes the main
// loop (a held read would otherwise wake nobody). Operations the controller does not use
// record their name and answer failures. Held reads block their worker until released (or until
// the store is destroyed, when they answer `queryFailed`).
class FakeAccountLocalStore final : public SyncRefusingLocalStore {
public:
    using TaskListResult = LocalQuery<local_db::LocalInitialTaskListState>::Result;

    // One task-list query as asked.
    struct Request {
        std::string operation;
        std::string userId;
        std::optional<std::string> listId;
        std::optional<std::string> workspaceId;
    };
    // One visible-list-tasks query as asked.
    struct VisibleListRequest {
        std::string listId;
        std::optional<domain::Instant> completedAfter;
        bool hidesImmediately = false;
    };

    FakeAccountLocalStore();
    ~FakeAccountLocalStore() override;

    // What every task-list read answers from now on.
    void setTaskList(TaskListResult result);
    // What `readWorkspaces` and every read of the workspaces query answer from now on.
    void setWorkspaces(LocalSyncQuery<std::vector<domain::Workspace>>::Result result);
    void setPendingCleanups(
        local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
            result);

    // What reads of whether the user created a task answer from now on; `queryFailed` at first.
    void setUserCreatedTaskExists(LocalQuery<bool>::Result result);

    // From now on each task-list read blocks once it has taken its answer, until released. Held
    // reads occupy workers: from the first hold on, the pool keeps at least kHeldWorkerThreads, so
    // a second read still starts on a one-core machine. Main thread only.
    void holdReads(bool hold);
    // Task-list reads started so far (held or not), numbered from 0.
    [[nodiscard]] std::size_t readsStarted() const;
    void release(std::size_t read);

    // What searches for `text` answer from now on.
    void setSearchResults(const std::string& text, std::vector<domain::Task> tasks);
    // Searches for `text` block once they have taken their answer, until released. A held search
    // occupies a worker: while any text is held the pool has at least kHeldWorkerThreads, so the
    // reads the test waits for still run on a one-core machine. Main thread only.
    void holdSearches(const std::string& text);
    void releaseSearches(const std::string& text);
    // Search reads of `text` that started so far.
    [[nodiscard]] std::size_t searchReadsStarted(const std::string& text) const;
    // The searches asked for, in order: the workspace and the text.
    struct Search {
        std::string workspaceId;
        std::string text;

        bool operator==(const Search&) const = default;
    };
    [[nodiscard]] std::vector<Search> searches() const;

    // Calls every change callback not yet unsubscribed.
    void notifyChange();
    // What reads of the task `taskId` answer from now on; `queryFailed` until set.
    void setTask(const std::string& taskId, LocalQuery<std::optional<domain::Task>>::Result result);
    // Calls the change callbacks of every task query, on the calling thread.
    void notifyTaskChange();
    [[nodiscard]] std::size_t subscriberCount() const;
    [[nodiscard]] std::vector<Request> requests() const;
    [[nodiscard]] std::vector<VisibleListRequest> visibleListRequests() const;
    [[nodiscard]] std::vector<std::string> calls() const;

    LocalQuery<local_db::LocalInitialTaskListState> observeInitialTaskList(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override;
    LocalQuery<local_db::LocalInitialTaskListState> observeTaskListContext(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override;
    LocalQuery<bool> observeUserCreatedTaskExists() const override;
    LocalQuery<std::int64_t> observeWorkspaceTaskCount(
        const domain::WorkspaceId& /*workspaceId*/) const override;
    LocalQuery<std::vector<domain::Task>> observeVisibleListTasks(
        const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& listId,
        const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) const override;
    LocalQuery<std::int64_t> observePreviousCompletedTaskCount(
        const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
        const domain::Instant& /*completedThrough*/, bool /*hidesImmediately*/) const override;
    LocalQuery<std::vector<domain::Task>> observePreviousCompletedTasks(
        const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
        const domain::Instant& /*completedThrough*/, bool /*hidesImmediately*/,
        const std::optional<local_db::PreviousCompletedTaskCursor>& /*after*/,
        std::int64_t /*limit*/) const override;
    LocalQuery<local_db::ListTaskPage> observeListTaskPage(
        const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
        const local_db::ListTaskPageRequest& /*request*/) const override;
    LocalQuery<std::optional<domain::Task>> observeTask(
        const domain::WorkspaceId& /*workspaceId*/, const domain::TaskId& taskId) const override;
    LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>> observeTaskCommentCounts(
        const domain::WorkspaceId& /*workspaceId*/) const override;
    LocalQuery<domain::TaskComments> observeTaskComments(
        const domain::WorkspaceId& /*workspaceId*/,
        const domain::TaskId& /*taskId*/) const override;
    LocalQuery<std::vector<domain::Task>> observeOpenTasksDueBefore(
        const domain::WorkspaceId& /*workspaceId*/, std::int64_t /*seconds*/) const override;
    LocalQuery<local_db::LocalWorkspaceAttachmentCollection> observeWorkspaceAttachments(
        const domain::WorkspaceId& /*workspaceId*/) const override;
    // Answers the tasks set for the text (none by default) and subscribes like the task list.
    LocalQuery<std::vector<domain::Task>> observeTaskSearch(
        const domain::WorkspaceId& workspaceId, const std::string& searchText,
        std::optional<std::int64_t> pages) const override;

    local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
    readPendingWorkspaceArtifactCleanups(const domain::UserId& /*userId*/) const override;
    local_db::LocalSyncReadResult<std::vector<domain::Workspace>> readWorkspaces(
        const domain::UserId& /*userId*/) const override;
    LocalSyncQuery<std::vector<domain::Workspace>> observeWorkspaces(
        const domain::UserId& /*userId*/) const override;
    LocalSyncQuery<std::vector<domain::WorkspacePendingMember>> observeWorkspacePendingMembers(
        const domain::WorkspaceId& /*workspaceId*/) const override;

private:
    static constexpr int kHeldWorkerThreads = 8;

    // Shared with the queries, so a read still running on a worker keeps it alive.
    struct State;

    void record(std::string operation) const;

    template <class Value>
    LocalQuery<Value> failingQuery(std::string operation) const;

    LocalQuery<local_db::LocalInitialTaskListState> taskListQuery(
        std::string operation, const domain::UserId& userId,
        const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const;

    static TaskListResult readTaskList(State& state);

    static LocalQuery<std::vector<domain::Task>>::Result readSearch(State& state,
                                                                    const std::string& text);

    static local_db::ReactiveQuerySubscription subscribe(const std::shared_ptr<State>& state,
                                                         std::function<void()> onChange);

    std::shared_ptr<State> state_;
    std::optional<runtime::ScopedPoolThreadLimit> heldSearchThreads_;
    // Kept to the end: a read held before holdReads(false) still blocks until released.
    std::optional<runtime::ScopedPoolThreadLimit> heldReadThreads_;
};

}  // namespace quorla::app_logic::testing
