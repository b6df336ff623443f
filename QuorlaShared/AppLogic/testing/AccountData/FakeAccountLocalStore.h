// A local store for tests of the account session and controller: task-list reads answer a state
// the test sets, may be held and released in any order, and change callbacks fire on demand.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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

    ~FakeAccountLocalStore() override {
        std::lock_guard lock(state_->mutex);
        state_->destroyed_ = true;
        state_->released_.notify_all();
    }

    // What every task-list read answers from now on.
    void setTaskList(TaskListResult result) {
        std::lock_guard lock(state_->mutex);
        state_->taskList_ = std::move(result);
    }
    // What `readWorkspaces` and every read of the workspaces query answer from now on.
    void setWorkspaces(LocalSyncQuery<std::vector<domain::Workspace>>::Result result) {
        std::lock_guard lock(state_->mutex);
        state_->workspaces_ = std::move(result);
    }
    void setPendingCleanups(
        local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
            result) {
        std::lock_guard lock(state_->mutex);
        state_->pendingCleanups_ = std::move(result);
    }

    // What reads of whether the user created a task answer from now on; `queryFailed` at first.
    void setUserCreatedTaskExists(LocalQuery<bool>::Result result) {
        std::lock_guard lock(state_->mutex);
        state_->userCreatedTaskExists_ = result;
    }

    // From now on each task-list read blocks once it has taken its answer, until released.
    void holdReads(bool hold) {
        std::lock_guard lock(state_->mutex);
        state_->holding_ = hold;
    }
    // Task-list reads started so far (held or not), numbered from 0.
    [[nodiscard]] std::size_t readsStarted() const {
        std::lock_guard lock(state_->mutex);
        return state_->readsStarted_;
    }
    void release(std::size_t read) {
        std::lock_guard lock(state_->mutex);
        state_->releasedReads_.push_back(read);
        state_->released_.notify_all();
    }

    // What searches for `text` answer from now on.
    void setSearchResults(const std::string& text, std::vector<domain::Task> tasks) {
        std::lock_guard lock(state_->mutex);
        state_->searchResults_[text] = std::move(tasks);
    }
    // Searches for `text` block once they have taken their answer, until released. A held search
    // occupies a worker: while any text is held the pool has at least kHeldSearchThreads, so the
    // reads the test waits for still run on a one-core machine. Main thread only.
    void holdSearches(const std::string& text) {
        std::lock_guard lock(state_->mutex);
        state_->heldSearches_.insert(text);
        if (!heldSearchThreads_) {
            heldSearchThreads_.emplace(kHeldSearchThreads, std::numeric_limits<int>::max());
        }
    }
    void releaseSearches(const std::string& text) {
        std::lock_guard lock(state_->mutex);
        state_->heldSearches_.erase(text);
        state_->released_.notify_all();
        if (state_->heldSearches_.empty()) {
            heldSearchThreads_.reset();
        }
    }
    // Search reads of `text` that started so far.
    [[nodiscard]] std::size_t searchReadsStarted(const std::string& text) const {
        std::lock_guard lock(state_->mutex);
        const auto found = state_->searchReadsStarted_.find(text);
        return found == state_->searchReadsStarted_.end() ? 0 : found->second;
    }
    // The searches asked for, in order: the workspace and the text.
    struct Search {
        std::string workspaceId;
        std::string text;

        bool operator==(const Search&) const = default;
    };
    [[nodiscard]] std::vector<Search> searches() const {
        std::lock_guard lock(state_->mutex);
        return state_->searches_;
    }

    // Calls every change callback not yet unsubscribed.
    void notifyChange() {
        std::vector<std::function<void()>> callbacks;
        {
            std::lock_guard lock(state_->mutex);
            for (const auto& [key, callback] : state_->subscribers_) {
                callbacks.push_back(callback);
            }
        }
        for (const auto& callback : callbacks) {
            callback();
        }
    }
    // What reads of the task `taskId` answer from now on; `queryFailed` until set.
    void setTask(const std::string& taskId,
                 LocalQuery<std::optional<domain::Task>>::Result result) {
        std::lock_guard lock(state_->mutex);
        state_->tasks_.insert_or_assign(taskId, std::move(result));
    }
    // Calls the change callbacks of every task query, on the calling thread.
    void notifyTaskChange() {
        std::vector<std::function<void()>> callbacks;
        {
            std::lock_guard lock(state_->mutex);
            for (const auto& [key, callback] : state_->taskSubscribers_) {
                callbacks.push_back(callback);
            }
        }
        for (const auto& callback : callbacks) {
            callback();
        }
    }
    [[nodiscard]] std::size_t subscriberCount() const {
        std::lock_guard lock(state_->mutex);
        return state_->subscribers_.size();
    }
    [[nodiscard]] std::vector<Request> requests() const {
        std::lock_guard lock(state_->mutex);
        return state_->requests_;
    }
    [[nodiscard]] std::vector<VisibleListRequest> visibleListRequests() const {
        std::lock_guard lock(state_->mutex);
        return state_->visibleListRequests_;
    }
    [[nodiscard]] std::vector<std::string> calls() const {
        std::lock_guard lock(state_->mutex);
        return state_->calls_;
    }

    LocalQuery<local_db::LocalInitialTaskListState> observeInitialTaskList(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override {
        return taskListQuery("observeInitialTaskList", userId, listId, workspaceId);
    }
    LocalQuery<local_db::LocalInitialTaskListState> observeTaskListContext(
        const domain::UserId& userId, const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const override {
        return taskListQuery("observeTaskListContext", userId, listId, workspaceId);
    }
    LocalQuery<bool> observeUserCreatedTaskExists() const override {
        record("observeUserCreatedTaskExists");
        return {.reader =
                    [state = state_] {
                        std::lock_guard lock(state->mutex);
                        return state->userCreatedTaskExists_;
                    },
                .subscriber =
                    [state = state_](std::function<void()> onChange) {
                        return subscribe(state, std::move(onChange));
                    }};
    }
    LocalQuery<std::int64_t> observeWorkspaceTaskCount(
        const domain::WorkspaceId& /*workspaceId*/) const override {
        return failingQuery<std::int64_t>("observeWorkspaceTaskCount");
    }
    LocalQuery<std::vector<domain::Task>> observeVisibleListTasks(
        const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& listId,
        const std::optional<domain::Instant>& completedAfter,
        bool hidesImmediately) const override {
        {
            std::lock_guard lock(state_->mutex);
            state_->visibleListRequests_.push_back(
                {listId.value, completedAfter, hidesImmediately});
        }
        return failingQuery<std::vector<domain::Task>>("observeVisibleListTasks");
    }
    LocalQuery<std::int64_t> observePreviousCompletedTaskCount(
        const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
        const domain::Instant& /*completedThrough*/, bool /*hidesImmediately*/) const override {
        return failingQuery<std::int64_t>("observePreviousCompletedTaskCount");
    }
    LocalQuery<std::vector<domain::Task>> observePreviousCompletedTasks(
        const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
        const domain::Instant& /*completedThrough*/, bool /*hidesImmediately*/,
        const std::optional<local_db::PreviousCompletedTaskCursor>& /*after*/,
        std::int64_t /*limit*/) const override {
        return failingQuery<std::vector<domain::Task>>("observePreviousCompletedTasks");
    }
    LocalQuery<local_db::ListTaskPage> observeListTaskPage(
        const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
        const local_db::ListTaskPageRequest& /*request*/) const override {
        return failingQuery<local_db::ListTaskPage>("observeListTaskPage");
    }
    LocalQuery<std::optional<domain::Task>> observeTask(
        const domain::WorkspaceId& /*workspaceId*/, const domain::TaskId& taskId) const override {
        record("observeTask");
        return {
            .reader =
                [state = state_, taskId = taskId.value] {
                    std::lock_guard lock(state->mutex);
                    const auto found = state->tasks_.find(taskId);
                    return found == state->tasks_.end()
                               ? LocalQuery<std::optional<domain::Task>>::Result(std::unexpected(
                                     local_db::LocalRepositoryReadError::queryFailed))
                               : found->second;
                },
            .subscriber =
                [state = state_](std::function<void()> onChange) {
                    std::lock_guard lock(state->mutex);
                    const std::size_t key = state->nextSubscriber_++;
                    state->taskSubscribers_.emplace(key, std::move(onChange));
                    return local_db::ReactiveQuerySubscription([weak = std::weak_ptr(state), key] {
                        if (auto locked = weak.lock()) {
                            std::lock_guard unsubscribeLock(locked->mutex);
                            locked->taskSubscribers_.erase(key);
                        }
                    });
                }};
    }
    LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>> observeTaskCommentCounts(
        const domain::WorkspaceId& /*workspaceId*/) const override {
        return failingQuery<std::unordered_map<domain::TaskId, std::int64_t>>(
            "observeTaskCommentCounts");
    }
    LocalQuery<domain::TaskComments> observeTaskComments(
        const domain::WorkspaceId& /*workspaceId*/,
        const domain::TaskId& /*taskId*/) const override {
        return failingQuery<domain::TaskComments>("observeTaskComments");
    }
    LocalQuery<std::vector<domain::Task>> observeOpenTasksDueBefore(
        const domain::WorkspaceId& /*workspaceId*/, std::int64_t /*seconds*/) const override {
        return failingQuery<std::vector<domain::Task>>("observeOpenTasksDueBefore");
    }
    LocalQuery<local_db::LocalWorkspaceAttachmentCollection> observeWorkspaceAttachments(
        const domain::WorkspaceId& /*workspaceId*/) const override {
        return failingQuery<local_db::LocalWorkspaceAttachmentCollection>(
            "observeWorkspaceAttachments");
    }
    // Answers the tasks set for the text (none by default) and subscribes like the task list.
    LocalQuery<std::vector<domain::Task>> observeTaskSearch(
        const domain::WorkspaceId& workspaceId, const std::string& searchText,
        std::optional<std::int64_t> /*pages*/) const override {
        {
            std::lock_guard lock(state_->mutex);
            state_->searches_.push_back({workspaceId.value, searchText});
            state_->calls_.emplace_back("observeTaskSearch");
        }
        return {.reader = [state = state_, searchText] { return readSearch(*state, searchText); },
                .subscriber =
                    [state = state_](std::function<void()> onChange) {
                        return subscribe(state, std::move(onChange));
                    }};
    }

    local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
    readPendingWorkspaceArtifactCleanups(const domain::UserId& /*userId*/) const override {
        std::lock_guard lock(state_->mutex);
        state_->calls_.emplace_back("readPendingWorkspaceArtifactCleanups");
        return state_->pendingCleanups_;
    }
    local_db::LocalSyncReadResult<std::vector<domain::Workspace>> readWorkspaces(
        const domain::UserId& /*userId*/) const override {
        std::lock_guard lock(state_->mutex);
        state_->calls_.emplace_back("readWorkspaces");
        return state_->workspaces_;
    }
    LocalSyncQuery<std::vector<domain::Workspace>> observeWorkspaces(
        const domain::UserId& /*userId*/) const override {
        record("observeWorkspaces");
        return {
            .reader =
                [state = state_] {
                    std::lock_guard lock(state->mutex);
                    return state->workspaces_;
                },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
    }
    LocalSyncQuery<std::vector<domain::WorkspacePendingMember>> observeWorkspacePendingMembers(
        const domain::WorkspaceId& /*workspaceId*/) const override {
        record("observeWorkspacePendingMembers");
        return {
            .reader =
                [] {
                    return LocalSyncQuery<std::vector<domain::WorkspacePendingMember>>::Result{};
                },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
    }

private:
    static constexpr int kHeldSearchThreads = 8;

    // Shared with the queries, so a read still running on a worker keeps it alive.
    struct State {
        std::mutex mutex;
        std::condition_variable released_;
        TaskListResult taskList_ = local_db::LocalInitialTaskListState::loading();
        LocalSyncQuery<std::vector<domain::Workspace>>::Result workspaces_;
        LocalQuery<bool>::Result userCreatedTaskExists_ =
            std::unexpected(local_db::LocalRepositoryReadError::queryFailed);
        local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
            pendingCleanups_;
        bool holding_ = false;
        bool destroyed_ = false;
        std::size_t readsStarted_ = 0;
        std::vector<std::size_t> releasedReads_;
        std::map<std::size_t, std::function<void()>> subscribers_;
        std::map<std::string, LocalQuery<std::optional<domain::Task>>::Result> tasks_;
        std::map<std::size_t, std::function<void()>> taskSubscribers_;
        std::size_t nextSubscriber_ = 0;
        std::vector<Request> requests_;
        std::vector<std::string> calls_;
        std::map<std::string, std::vector<domain::Task>> searchResults_;
        std::set<std::string> heldSearches_;
        std::map<std::string, std::size_t> searchReadsStarted_;
        std::vector<Search> searches_;
        std::vector<VisibleListRequest> visibleListRequests_;
    };

    void record(std::string operation) const {
        std::lock_guard lock(state_->mutex);
        state_->calls_.push_back(std::move(operation));
    }

    template <class Value>
    LocalQuery<Value> failingQuery(std::string operation) const {
        record(std::move(operation));
        return {
            .reader =
                [] {
                    return typename LocalQuery<Value>::Result(
                        std::unexpected(local_db::LocalRepositoryReadError::queryFailed));
                },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
    }

    LocalQuery<local_db::LocalInitialTaskListState> taskListQuery(
        std::string operation, const domain::UserId& userId,
        const std::optional<domain::ListId>& listId,
        const std::optional<domain::WorkspaceId>& workspaceId) const {
        {
            std::lock_guard lock(state_->mutex);
            state_->requests_.push_back(
                {.operation = operation,
                 .userId = userId.value,
                 .listId = listId ? std::optional(listId->value) : std::nullopt,
                 .workspaceId = workspaceId ? std::optional(workspaceId->value) : std::nullopt});
            state_->calls_.push_back(std::move(operation));
        }
        return {.reader = [state = state_] { return readTaskList(*state); },
                .subscriber =
                    [state = state_](std::function<void()> onChange) {
                        return subscribe(state, std::move(onChange));
                    }};
    }

    static TaskListResult readTaskList(State& state) {
        std::unique_lock lock(state.mutex);
        const std::size_t index = state.readsStarted_++;
        // A test waiting on the main thread for this read to start sees it at once.
        runtime::wakeMainLoop();
        TaskListResult answer = state.taskList_;
        if (!state.holding_) {
            return answer;
        }
        state.released_.wait(lock, [&] {
            return state.destroyed_ ||
                   std::ranges::find(state.releasedReads_, index) != state.releasedReads_.end();
        });
        if (state.destroyed_) {
            return std::unexpected(local_db::LocalRepositoryReadError::queryFailed);
        }
        return answer;
    }

    static LocalQuery<std::vector<domain::Task>>::Result readSearch(State& state,
                                                                    const std::string& text) {
        std::unique_lock lock(state.mutex);
        ++state.searchReadsStarted_[text];
        runtime::wakeMainLoop();
        const auto found = state.searchResults_.find(text);
        std::vector<domain::Task> answer =
            found == state.searchResults_.end() ? std::vector<domain::Task>{} : found->second;
        state.released_.wait(
            lock, [&] { return state.destroyed_ || !state.heldSearches_.contains(text); });
        if (state.destroyed_) {
            return std::unexpected(local_db::LocalRepositoryReadError::queryFailed);
        }
        return answer;
    }

    static local_db::ReactiveQuerySubscription subscribe(const std::shared_ptr<State>& state,
                                                         std::function<void()> onChange) {
        std::lock_guard lock(state->mutex);
        const std::size_t key = state->nextSubscriber_++;
        state->subscribers_.emplace(key, std::move(onChange));
        return local_db::ReactiveQuerySubscription([weak = std::weak_ptr(state), key] {
            if (auto locked = weak.lock()) {
                std::lock_guard unsubscribeLock(locked->mutex);
                locked->subscribers_.erase(key);
            }
        });
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::optional<runtime::ScopedPoolThreadLimit> heldSearchThreads_;
};

}  // namespace quorla::app_logic::testing
