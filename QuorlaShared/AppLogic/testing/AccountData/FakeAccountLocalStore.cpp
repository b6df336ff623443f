/*
 * Answers local-store queries from values a test sets and lets the test decide when some reads
 * finish. Each observe call logs its name straight away and returns a reader that looks up its
 * answer only when it runs, so a setter also affects queries already handed out. Everything the
 * readers need sits in one State behind one mutex. Readers and subscribers share ownership of it,
 * while unsubscribing holds it weakly. Task-list and search reads can block on a single condition
 * variable, which release, releaseSearches and the destructor signal.
 */
#include "AppLogic/testing/AccountData/FakeAccountLocalStore.h"

#include <algorithm>
#include <condition_variable>
#include <set>
#include <utility>

namespace quorla::app_logic::testing {

// Every field is read and written under `mutex`, which is not recursive: code that holds it must
// not call `record`, `subscribe` or a test's callback.
struct FakeAccountLocalStore::State {
    std::mutex mutex;
    // Task-list reads and searches wait here with different conditions, so each change that could
    // free one must use notify_all; notify_one could wake a waiter whose condition is still false.
    std::condition_variable released_;
    TaskListResult taskList_ = local_db::LocalInitialTaskListState::loading();
    LocalSyncQuery<std::vector<domain::Workspace>>::Result workspaces_;
    LocalQuery<bool>::Result userCreatedTaskExists_ =
        std::unexpected(local_db::LocalRepositoryReadError::queryFailed);
    local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
        pendingCleanups_;
    // Looked at once per task-list read, after it has taken its answer. Clearing it lets later
    // reads through but does not free one that already waits.
    bool holding_ = false;
    bool destroyed_ = false;
    std::size_t readsStarted_ = 0;
    // Read numbers stay here once added, so a read may be released before it starts: after
    // release(2), the third read passes without blocking even while reads are held.
    std::vector<std::size_t> releasedReads_;
    // Callbacks of the task list, the user-created-task query and searches. Task queries use
    // `taskSubscribers_` instead, so a test can fire either group alone.
    std::map<std::size_t, std::function<void()>> subscribers_;
    std::map<std::string, LocalQuery<std::optional<domain::Task>>::Result> tasks_;
    std::map<std::size_t, std::function<void()>> taskSubscribers_;
    // Supplies keys for both callback maps and only grows, so a key is not handed out twice and
    // each map iterates in subscription order.
    std::size_t nextSubscriber_ = 0;
    std::vector<Request> requests_;
    std::vector<std::string> calls_;
    std::map<std::string, std::vector<domain::Task>> searchResults_;
    std::set<std::string> heldSearches_;
    std::map<std::string, std::size_t> searchReadsStarted_;
    std::vector<Search> searches_;
    std::vector<VisibleListRequest> visibleListRequests_;
};

// The query is logged when it is asked for, not when it is read. Its reader touches no shared
// state, and its subscription drops the callback, so neither notifyChange nor notifyTaskChange
// reaches it.
template <class Value>
auto FakeAccountLocalStore::failingQuery(std::string operation) const -> LocalQuery<Value> {
    record(std::move(operation));
    return {.reader =
                [] {
                    return typename LocalQuery<Value>::Result(
                        std::unexpected(local_db::LocalRepositoryReadError::queryFailed));
                },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
}

FakeAccountLocalStore::FakeAccountLocalStore() : state_(std::make_shared<State>()) {}

// Marks the state destroyed and wakes the blocked reads, which then return `queryFailed`. It does
// not wait for them: each reader holds its own reference to the state, so the mutex and condition
// variable outlive the store for as long as a reader needs them.
FakeAccountLocalStore::~FakeAccountLocalStore() {
    std::lock_guard lock(state_->mutex);
    state_->destroyed_ = true;
    state_->released_.notify_all();
}

// Reads that are already held keep the answer they took; the new one reaches only reads that start
// later.
void FakeAccountLocalStore::setTaskList(TaskListResult result) {
    std::lock_guard lock(state_->mutex);
    state_->taskList_ = std::move(result);
}

void FakeAccountLocalStore::setWorkspaces(
    LocalSyncQuery<std::vector<domain::Workspace>>::Result result) {
    std::lock_guard lock(state_->mutex);
    state_->workspaces_ = std::move(result);
}

void FakeAccountLocalStore::setPendingCleanups(
    local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
        result) {
    std::lock_guard lock(state_->mutex);
    state_->pendingCleanups_ = std::move(result);
}

void FakeAccountLocalStore::setUserCreatedTaskExists(LocalQuery<bool>::Result result) {
    std::lock_guard lock(state_->mutex);
    state_->userCreatedTaskExists_ = result;
}

// Holding and releasing are separate: reads blocked by an earlier hold still need `release` with
// their number, or the store's destruction.
void FakeAccountLocalStore::holdReads(bool hold) {
    std::lock_guard lock(state_->mutex);
    state_->holding_ = hold;
    // Repeated holds reuse the limit already in place.
    if (hold && !heldReadThreads_) {
        heldReadThreads_.emplace(kHeldWorkerThreads, std::numeric_limits<int>::max());
    }
}

std::size_t FakeAccountLocalStore::readsStarted() const {
    std::lock_guard lock(state_->mutex);
    return state_->readsStarted_;
}

// Frees exactly one read by its number, so a test can finish reads out of order. With reads 0 and
// 1 both held, release(1) then release(0) delivers the newer answer first and the stale one last.
void FakeAccountLocalStore::release(std::size_t read) {
    std::lock_guard lock(state_->mutex);
    state_->releasedReads_.push_back(read);
    state_->released_.notify_all();
}

void FakeAccountLocalStore::setSearchResults(const std::string& text,
                                             std::vector<domain::Task> tasks) {
    std::lock_guard lock(state_->mutex);
    state_->searchResults_[text] = std::move(tasks);
}

// Holding works by text, not by read number: every search for exactly this text blocks, while
// searches for other texts go through.
void FakeAccountLocalStore::holdSearches(const std::string& text) {
    std::lock_guard lock(state_->mutex);
    state_->heldSearches_.insert(text);
    if (!heldSearchThreads_) {
        heldSearchThreads_.emplace(kHeldWorkerThreads, std::numeric_limits<int>::max());
    }
}

// Frees all waiting searches for the text together and lets later ones through as well.
void FakeAccountLocalStore::releaseSearches(const std::string& text) {
    std::lock_guard lock(state_->mutex);
    state_->heldSearches_.erase(text);
    state_->released_.notify_all();
    // The raised thread limit is shared by all held texts, so it must last until the last is
    // released. With "a" and "b" held, releasing "a" keeps it and releasing "b" then drops it.
    if (state_->heldSearches_.empty()) {
        heldSearchThreads_.reset();
    }
}

std::size_t FakeAccountLocalStore::searchReadsStarted(const std::string& text) const {
    std::lock_guard lock(state_->mutex);
    const auto found = state_->searchReadsStarted_.find(text);
    return found == state_->searchReadsStarted_.end() ? 0 : found->second;
}

auto FakeAccountLocalStore::searches() const -> std::vector<Search> {
    std::lock_guard lock(state_->mutex);
    return state_->searches_;
}

// Callbacks are copied under the lock and called after it is released, on the calling thread. A
// callback may subscribe, unsubscribe or read again, and each of those locks the same mutex, so
// calling it inside the block would deadlock.
void FakeAccountLocalStore::notifyChange() {
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        for (const auto& [key, callback] : state_->subscribers_) {
            callbacks.push_back(callback);
        }
    }
    // The round is fixed by the copy: a callback added while these run is first called by the next
    // notifyChange.
    for (const auto& callback : callbacks) {
        callback();
    }
}

void FakeAccountLocalStore::setTask(const std::string& taskId,
                                    LocalQuery<std::optional<domain::Task>>::Result result) {
    std::lock_guard lock(state_->mutex);
    state_->tasks_.insert_or_assign(taskId, std::move(result));
}

// Follows the same copy-then-call order as notifyChange, for the same locking reason, but over the
// callbacks registered through observeTask.
void FakeAccountLocalStore::notifyTaskChange() {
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

// Counts only `subscribers_`. Subscriptions to single tasks, to workspaces and to the failing
// queries do not show up here.
std::size_t FakeAccountLocalStore::subscriberCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->subscribers_.size();
}

auto FakeAccountLocalStore::requests() const -> std::vector<Request> {
    std::lock_guard lock(state_->mutex);
    return state_->requests_;
}

auto FakeAccountLocalStore::visibleListRequests() const -> std::vector<VisibleListRequest> {
    std::lock_guard lock(state_->mutex);
    return state_->visibleListRequests_;
}

std::vector<std::string> FakeAccountLocalStore::calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls_;
}

auto FakeAccountLocalStore::observeInitialTaskList(
    const domain::UserId& userId, const std::optional<domain::ListId>& listId,
    const std::optional<domain::WorkspaceId>& workspaceId) const
    -> LocalQuery<local_db::LocalInitialTaskListState> {
    return taskListQuery("observeInitialTaskList", userId, listId, workspaceId);
}

auto FakeAccountLocalStore::observeTaskListContext(
    const domain::UserId& userId, const std::optional<domain::ListId>& listId,
    const std::optional<domain::WorkspaceId>& workspaceId) const
    -> LocalQuery<local_db::LocalInitialTaskListState> {
    return taskListQuery("observeTaskListContext", userId, listId, workspaceId);
}

// The result is read when the reader runs, without any hold, so a value set after this call is
// still seen.
auto FakeAccountLocalStore::observeUserCreatedTaskExists() const -> LocalQuery<bool> {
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

auto FakeAccountLocalStore::observeWorkspaceTaskCount(
    const domain::WorkspaceId& /*workspaceId*/) const -> LocalQuery<std::int64_t> {
    return failingQuery<std::int64_t>("observeWorkspaceTaskCount");
}

auto FakeAccountLocalStore::observeVisibleListTasks(
    const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& listId,
    const std::optional<domain::Instant>& completedAfter, bool hidesImmediately) const
    -> LocalQuery<std::vector<domain::Task>> {
    {
        // The lock must end with this block, because failingQuery calls `record`, which takes the
        // same mutex.
        std::lock_guard lock(state_->mutex);
        // The filter arguments are kept so that a test can check them, although the query itself
        // answers a failure.
        state_->visibleListRequests_.push_back({listId.value, completedAfter, hidesImmediately});
    }
    return failingQuery<std::vector<domain::Task>>("observeVisibleListTasks");
}

auto FakeAccountLocalStore::observePreviousCompletedTaskCount(
    const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
    const domain::Instant& /*completedThrough*/, bool /*hidesImmediately*/) const
    -> LocalQuery<std::int64_t> {
    return failingQuery<std::int64_t>("observePreviousCompletedTaskCount");
}

auto FakeAccountLocalStore::observePreviousCompletedTasks(
    const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
    const domain::Instant& /*completedThrough*/, bool /*hidesImmediately*/,
    const std::optional<local_db::PreviousCompletedTaskCursor>& /*after*/,
    std::int64_t /*limit*/) const -> LocalQuery<std::vector<domain::Task>> {
    return failingQuery<std::vector<domain::Task>>("observePreviousCompletedTasks");
}

auto FakeAccountLocalStore::observeListTaskPage(
    const domain::WorkspaceId& /*workspaceId*/, const domain::ListId& /*listId*/,
    const local_db::ListTaskPageRequest& /*request*/) const -> LocalQuery<local_db::ListTaskPage> {
    return failingQuery<local_db::ListTaskPage>("observeListTaskPage");
}

// Answers are looked up by task id alone; the workspace plays no part. A task stored as an empty
// optional is a successful "no such task", whereas an id that was not set answers `queryFailed`.
auto FakeAccountLocalStore::observeTask(const domain::WorkspaceId& /*workspaceId*/,
                                        const domain::TaskId& taskId) const
    -> LocalQuery<std::optional<domain::Task>> {
    record("observeTask");
    return {.reader =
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
                    // Registers by hand instead of through `subscribe`, since that helper adds to
                    // `subscribers_` and notifyTaskChange would then miss this callback.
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

auto FakeAccountLocalStore::observeTaskCommentCounts(const domain::WorkspaceId& /*workspaceId*/)
    const -> LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>> {
    return failingQuery<std::unordered_map<domain::TaskId, std::int64_t>>(
        "observeTaskCommentCounts");
}

auto FakeAccountLocalStore::observeTaskComments(const domain::WorkspaceId& /*workspaceId*/,
                                                const domain::TaskId& /*taskId*/) const
    -> LocalQuery<domain::TaskComments> {
    return failingQuery<domain::TaskComments>("observeTaskComments");
}

auto FakeAccountLocalStore::observeOpenTasksDueBefore(const domain::WorkspaceId& /*workspaceId*/,
                                                      std::int64_t /*seconds*/) const
    -> LocalQuery<std::vector<domain::Task>> {
    return failingQuery<std::vector<domain::Task>>("observeOpenTasksDueBefore");
}

auto FakeAccountLocalStore::observeWorkspaceAttachments(const domain::WorkspaceId& /*workspaceId*/)
    const -> LocalQuery<local_db::LocalWorkspaceAttachmentCollection> {
    return failingQuery<local_db::LocalWorkspaceAttachmentCollection>(
        "observeWorkspaceAttachments");
}

auto FakeAccountLocalStore::observeTaskSearch(const domain::WorkspaceId& workspaceId,
                                              const std::string& searchText,
                                              std::optional<std::int64_t> /*pages*/) const
    -> LocalQuery<std::vector<domain::Task>> {
    {
        // Both entries are added under one lock, so a test reading from another thread cannot see
        // the call logged before the search itself is listed, or the reverse.
        std::lock_guard lock(state_->mutex);
        state_->searches_.push_back({workspaceId.value, searchText});
        state_->calls_.emplace_back("observeTaskSearch");
    }
    // The text is copied into the reader because the parameter is a reference that may be gone by
    // the time a worker runs it.
    return {.reader = [state = state_, searchText] { return readSearch(*state, searchText); },
            .subscriber =
                [state = state_](std::function<void()> onChange) {
                    return subscribe(state, std::move(onChange));
                }};
}

local_db::LocalSyncReadResult<std::vector<local_db::PendingWorkspaceArtifactCleanupRecord>>
FakeAccountLocalStore::readPendingWorkspaceArtifactCleanups(
    const domain::UserId& /*userId*/) const {
    std::lock_guard lock(state_->mutex);
    state_->calls_.emplace_back("readPendingWorkspaceArtifactCleanups");
    return state_->pendingCleanups_;
}

// Answers directly on the calling thread and cannot be held. It shares `workspaces_` with
// observeWorkspaces, so one setWorkspaces call changes both.
local_db::LocalSyncReadResult<std::vector<domain::Workspace>> FakeAccountLocalStore::readWorkspaces(
    const domain::UserId& /*userId*/) const {
    std::lock_guard lock(state_->mutex);
    state_->calls_.emplace_back("readWorkspaces");
    return state_->workspaces_;
}

// The reader sees later setWorkspaces values, but the subscription keeps no callback: notifyChange
// does not announce a workspace change to this query.
auto FakeAccountLocalStore::observeWorkspaces(const domain::UserId& /*userId*/) const
    -> LocalSyncQuery<std::vector<domain::Workspace>> {
    record("observeWorkspaces");
    return {.reader =
                [state = state_] {
                    std::lock_guard lock(state->mutex);
                    return state->workspaces_;
                },
            .subscriber =
                [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
}

// The reader answers a value-initialized result, which no setter can change.
auto FakeAccountLocalStore::observeWorkspacePendingMembers(
    const domain::WorkspaceId& /*workspaceId*/) const
    -> LocalSyncQuery<std::vector<domain::WorkspacePendingMember>> {
    record("observeWorkspacePendingMembers");
    return {
        .reader =
            [] { return LocalSyncQuery<std::vector<domain::WorkspacePendingMember>>::Result{}; },
        .subscriber =
            [](std::function<void()>) { return local_db::ReactiveQuerySubscription([] {}); }};
}

// Takes the mutex itself, so callers must not already hold it.
void FakeAccountLocalStore::record(std::string operation) const {
    std::lock_guard lock(state_->mutex);
    state_->calls_.push_back(std::move(operation));
}

auto FakeAccountLocalStore::taskListQuery(std::string operation, const domain::UserId& userId,
                                          const std::optional<domain::ListId>& listId,
                                          const std::optional<domain::WorkspaceId>& workspaceId)
    const -> LocalQuery<local_db::LocalInitialTaskListState> {
    {
        // The request and the call name go in under one lock, so the two logs agree on the order
        // of task-list queries.
        std::lock_guard lock(state_->mutex);
        state_->requests_.push_back(
            {.operation = operation,
             .userId = userId.value,
             .listId = listId ? std::optional(listId->value) : std::nullopt,
             .workspaceId = workspaceId ? std::optional(workspaceId->value) : std::nullopt});
        // The name is moved only here, after the request above has taken its copy; swapping the
        // two steps would leave the request with a moved-from name.
        state_->calls_.push_back(std::move(operation));
    }
    return {.reader = [state = state_] { return readTaskList(*state); },
            .subscriber =
                [state = state_](std::function<void()> onChange) {
                    return subscribe(state, std::move(onChange));
                }};
}

// Takes its answer first and blocks afterwards, which lets a test create a stale read: read 0
// starts with state A and is held, the test sets B, and releasing 0 still returns A.
auto FakeAccountLocalStore::readTaskList(State& state) -> TaskListResult {
    std::unique_lock lock(state.mutex);
    // The mutex stays locked from here until the wait or the return. A test that sees
    // readsStarted() at 1 therefore knows read 0 has already copied its answer and may safely set
    // the next one.
    const std::size_t index = state.readsStarted_++;
    // A test waiting on the main thread for this read to start sees it at once.
    runtime::wakeMainLoop();
    TaskListResult answer = state.taskList_;
    if (!state.holding_) {
        return answer;
    }
    // Waiting unlocks the mutex, so setters and other reads carry on meanwhile. The condition is
    // tested before sleeping, so a release that came early is not lost.
    state.released_.wait(lock, [&] {
        return state.destroyed_ ||
               std::ranges::find(state.releasedReads_, index) != state.releasedReads_.end();
    });
    // Destruction wins over a release: a held read that wakes after both answers the failure.
    if (state.destroyed_) {
        return std::unexpected(local_db::LocalRepositoryReadError::queryFailed);
    }
    return answer;
}

// Works like readTaskList, but is held by text. A text without results answers an empty list, not
// an error.
auto FakeAccountLocalStore::readSearch(State& state, const std::string& text)
    -> LocalQuery<std::vector<domain::Task>>::Result {
    std::unique_lock lock(state.mutex);
    ++state.searchReadsStarted_[text];
    runtime::wakeMainLoop();
    const auto found = state.searchResults_.find(text);
    std::vector<domain::Task> answer =
        found == state.searchResults_.end() ? std::vector<domain::Task>{} : found->second;
    // There is no separate check for an unheld text: the condition is then already true and the
    // wait returns at once.
    state.released_.wait(lock,
                         [&] { return state.destroyed_ || !state.heldSearches_.contains(text); });
    // Also reached by searches that were not held, so any search that runs after the store is gone
    // fails, while an unheld task-list read would still return its answer.
    if (state.destroyed_) {
        return std::unexpected(local_db::LocalRepositoryReadError::queryFailed);
    }
    return answer;
}

// Stores the callback under a fresh key and returns a subscription whose cleanup erases that key.
local_db::ReactiveQuerySubscription FakeAccountLocalStore::subscribe(
    const std::shared_ptr<State>& state, std::function<void()> onChange) {
    std::lock_guard lock(state->mutex);
    const std::size_t key = state->nextSubscriber_++;
    state->subscribers_.emplace(key, std::move(onChange));
    // The weak pointer keeps a long-lived subscription from keeping the state alive. If the state
    // is already gone, there is nothing to erase and unsubscribing does nothing.
    return local_db::ReactiveQuerySubscription([weak = std::weak_ptr(state), key] {
        if (auto locked = weak.lock()) {
            std::lock_guard unsubscribeLock(locked->mutex);
            locked->subscribers_.erase(key);
        }
    });
}

}  // namespace quorla::app_logic::testing
