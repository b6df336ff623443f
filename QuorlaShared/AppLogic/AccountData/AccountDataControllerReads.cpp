// The controller's one-shot reads and live queries over the open account's local store.
#include <algorithm>
#include <utility>
#include <variant>

#include "AppLogic/AccountData/AccountDataController.h"
#include "AppLogic/LocalRepository/ReactiveQueryRead.h"
#include "Runtime/Offload.h"

namespace quorla::app_logic {

// Reads and observes the open account's local store. The one-shot reads are coroutines that hold
// the controller alive; the two that go through a query compare the generation after the wait and
// drop a result that no longer applies. The observe methods return a query, or none when no
// account is open, and many take their workspace id from the ready state. The task search and
// due-task methods ask for an inert subscription instead of returning none. readyState gives a
// pointer into state_, so values needed after a co_await must be copied out first.
const local_db::LocalReadyTaskListState* AccountDataController::readyState() const {
    return std::get_if<local_db::LocalReadyTaskListState>(&state_.local.value);
}

// False without a ready state, so a caller that gets true may dereference readyState() straight
// away, as the list queries below do.
bool AccountDataController::knowsList(const domain::ListId& listID) const {
    const auto* ready = readyState();
    return ready != nullptr && std::ranges::any_of(ready->lists, [&](const domain::List& list) {
               return list.id == listID;
           });
}

QCoro::Task<local_db::LocalSyncReadResult<std::vector<domain::Workspace>>>
AccountDataController::readWorkspaces() {
    // Keeps the controller alive until the coroutine ends, even if the caller lets go of it during
    // the wait.
    const auto self = shared_from_this();
    if (!account_) {
        co_return std::unexpected(local_db::LocalSyncReadError{});
    }
    // The lambda captures the store and the user id itself and reads nothing through account_,
    // which may be reset while the offloaded work runs. The result belongs to the user whose
    // account was open when the call began.
    auto work = [store = account_->session.store, user = account_->userID] {
        return store->readWorkspaces(user);
    };
    co_return co_await runtime::offload(std::move(work));
}

// Reads the tasks of one list in the workspace that is ready now. An error of the store comes back
// as Repository; a closed account, a state that is not ready, a changed generation or an answer
// for a different list all come back as AccountListNotAvailable.
QCoro::Task<std::expected<std::vector<domain::Task>, AccountListTasksReadError>>
AccountDataController::readListTasks(domain::ListId listID) {
    const auto self = shared_from_this();
    const auto notAvailable = std::unexpected(
        AccountListTasksReadError{AccountListTasksReadError::AccountListNotAvailable{}});
    const auto* ready = readyState();
    if (!account_ || ready == nullptr) {
        co_return notAvailable;
    }
    const std::uint64_t generation = generation_;
    // Copied before the wait because ready points into state_, which may be replaced while this
    // coroutine is suspended.
    const domain::WorkspaceId workspaceID = ready->workspace.id;
    auto reading = read(
        account_->session.store->observeInitialTaskList(account_->userID, listID, workspaceID));
    auto state = co_await std::move(reading);
    if (!state) {
        co_return std::unexpected(
            AccountListTasksReadError{AccountListTasksReadError::Repository{state.error()}});
    }
    // Tasks read under an earlier generation are dropped even though the read itself succeeded.
    if (generation_ != generation) {
        co_return notAvailable;
    }
    const auto* shown = std::get_if<local_db::LocalReadyTaskListState>(&state->value);
    // The answer names the workspace and list it was built for, and both must match the request.
    // If list A was asked for and the state came back with B selected, returning its tasks would
    // pass B's tasks off as A's.
    if (shown == nullptr || shown->workspace.id != workspaceID ||
        shown->selectedList.id != listID) {
        co_return notAvailable;
    }
    co_return shown->tasks;
}

// Loads the ready state of a workspace without selecting it; the controller's own selection and
// state_ stay as they are. Every obstacle gives none, so a caller cannot tell a cancellation from
// a read error.
QCoro::Task<std::optional<local_db::LocalReadyTaskListState>>
AccountDataController::readWorkspaceContext(domain::WorkspaceId workspaceID,
                                            runtime::CancellationToken token) {
    const auto self = shared_from_this();
    if (!account_) {
        co_return std::nullopt;
    }
    const std::uint64_t generation = generation_;
    const domain::UserId user = account_->userID;
    auto reading =
        read(account_->session.store->observeTaskListContext(user, std::nullopt, workspaceID));
    auto state = co_await std::move(reading);
    // The token is first looked at here, so cancelling does not interrupt the read but does
    // discard its result. The signed-in user is tested as well as the generation, which covers a
    // change of user that has not yet raised the generation.
    if (token.isCancelled() || generation_ != generation || !signedInAs(user) || !state) {
        co_return std::nullopt;
    }
    auto* ready = std::get_if<local_db::LocalReadyTaskListState>(&state->value);
    // The workspace must also appear in the user's own workspaceIds; a ready state for a workspace
    // the user does not list counts as not available.
    if (ready == nullptr || ready->user.id != user || ready->workspace.id != workspaceID ||
        std::ranges::find(ready->user.workspaceIds, workspaceID) ==
            ready->user.workspaceIds.end()) {
        co_return std::nullopt;
    }
    // state is local to this coroutine, so its contents can be moved out instead of copying the
    // lists and tasks.
    co_return std::move(*ready);
}

// None means that no account is open, which differs from a query that yields an empty vector.
std::optional<local_db::LocalInitialSyncStore::LocalSyncQuery<std::vector<domain::Workspace>>>
AccountDataController::observeWorkspaces() const {
    if (!account_) {
        return std::nullopt;
    }
    return account_->session.store->observeWorkspaces(account_->userID);
}

// Needs an open account but no ready state, so the workspace asked about may be one that is not
// shown.
std::optional<
    local_db::LocalInitialSyncStore::LocalSyncQuery<std::vector<domain::WorkspacePendingMember>>>
AccountDataController::observeWorkspacePendingMembers(
    const domain::WorkspaceId& workspaceID) const {
    if (!account_) {
        return std::nullopt;
    }
    return account_->session.store->observeWorkspacePendingMembers(workspaceID);
}

std::optional<
    local_db::LocalInitialSyncStore::LocalQuery<local_db::LocalWorkspaceAttachmentCollection>>
AccountDataController::observeWorkspaceAttachments(const domain::WorkspaceId& workspaceID) const {
    if (!account_) {
        return std::nullopt;
    }
    return account_->session.store->observeWorkspaceAttachments(workspaceID);
}

std::optional<local_db::LocalInitialSyncStore::LocalQuery<bool>>
AccountDataController::observeUserCreatedTaskExists(const domain::UserId& userID) const {
    // The store's query takes no user, so the id is compared first: asked about user B while A's
    // account is open, this gives none rather than A's answer.
    if (!account_ || account_->userID != userID) {
        return std::nullopt;
    }
    return account_->session.store->observeUserCreatedTaskExists();
}

std::optional<local_db::LocalInitialSyncStore::LocalQuery<std::int64_t>>
AccountDataController::observeWorkspaceTaskCount() const {
    const auto* ready = readyState();
    if (!account_ || ready == nullptr) {
        return std::nullopt;
    }
    // The workspace id is taken once, when the query is made; after a switch of workspace the
    // caller has to ask for a new query.
    return account_->session.store->observeWorkspaceTaskCount(ready->workspace.id);
}

std::optional<local_db::LocalInitialSyncStore::LocalQuery<std::vector<domain::Task>>>
AccountDataController::observeVisibleListTasks(const domain::ListId& listID,
                                               const std::optional<domain::Instant>& completedAfter,
                                               bool hidesImmediately) const {
    // knowsList admits only lists of the ready state, so the workspace id and list id passed on
    // belong together. An unknown list gives none, not a query with no tasks.
    if (!account_ || !knowsList(listID)) {
        return std::nullopt;
    }
    return account_->session.store->observeVisibleListTasks(readyState()->workspace.id, listID,
                                                            completedAfter, hidesImmediately);
}

std::optional<local_db::LocalInitialSyncStore::LocalQuery<local_db::VisibleListTaskChanges>>
AccountDataController::observeVisibleListTaskChanges(
    const domain::ListId& listID, const std::optional<domain::Instant>& completedAfter,
    bool hidesImmediately) const {
    if (!account_ || !knowsList(listID)) {
        return std::nullopt;
    }
    return account_->session.store->observeVisibleListTaskChanges(
        readyState()->workspace.id, listID, completedAfter, hidesImmediately);
}

std::optional<local_db::LocalInitialSyncStore::LocalQuery<local_db::ListTaskPage>>
AccountDataController::observeListTaskPage(const domain::ListId& listID,
                                           const local_db::ListTaskPageRequest& request) const {
    if (!account_ || !knowsList(listID)) {
        return std::nullopt;
    }
    return account_->session.store->observeListTaskPage(readyState()->workspace.id, listID,
                                                        request);
}

std::optional<local_db::LocalInitialSyncStore::LocalQuery<std::int64_t>>
AccountDataController::observePreviousCompletedTaskCount(const domain::ListId& listID,
                                                         const domain::Instant& completedThrough,
                                                         bool hidesImmediately) const {
    if (!account_ || !knowsList(listID)) {
        return std::nullopt;
    }
    return account_->session.store->observePreviousCompletedTaskCount(
        readyState()->workspace.id, listID, completedThrough, hidesImmediately);
}

// The cursor and the limit are handed on as given; only the account and the list are checked here.
std::optional<local_db::LocalInitialSyncStore::LocalQuery<std::vector<domain::Task>>>
AccountDataController::observePreviousCompletedTasks(
    const domain::ListId& listID, const domain::Instant& completedThrough, bool hidesImmediately,
    const std::optional<local_db::PreviousCompletedTaskCursor>& after, std::int64_t limit) const {
    if (!account_ || !knowsList(listID)) {
        return std::nullopt;
    }
    return account_->session.store->observePreviousCompletedTasks(
        readyState()->workspace.id, listID, completedThrough, hidesImmediately, after, limit);
}

// The two optionals differ in meaning: the outer none says there is no ready account, the inner
// one is the query's own answer about the task.
std::optional<local_db::LocalInitialSyncStore::LocalQuery<std::optional<domain::Task>>>
AccountDataController::observeTask(const domain::TaskId& taskID) const {
    const auto* ready = readyState();
    if (!account_ || ready == nullptr) {
        return std::nullopt;
    }
    return account_->session.store->observeTask(ready->workspace.id, taskID);
}

std::optional<local_db::LocalInitialSyncStore::LocalQuery<domain::TaskComments>>
AccountDataController::observeTaskComments(const domain::TaskId& taskID) const {
    const auto* ready = readyState();
    if (!account_ || ready == nullptr) {
        return std::nullopt;
    }
    return account_->session.store->observeTaskComments(ready->workspace.id, taskID);
}

std::optional<
    local_db::LocalInitialSyncStore::LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>>>
AccountDataController::observeTaskCommentCounts() const {
    const auto* ready = readyState();
    if (!account_ || ready == nullptr) {
        return std::nullopt;
    }
    return account_->session.store->observeTaskCommentCounts(ready->workspace.id);
}

std::shared_ptr<AccountTaskQuerySubscription> AccountDataController::observeTaskSearch(
    const std::string& searchText, std::optional<std::int64_t> pages,
    AccountTaskQuerySubscription::StateHandler onStateChange) {
    const auto* ready = readyState();
    if (!account_ || ready == nullptr) {
        return AccountTaskQuerySubscription::inert(std::move(onStateChange));
    }
    // The subscription gets a check bound to the present generation, by which it can tell that its
    // results have outlived the account they were made for.
    return AccountTaskQuerySubscription::live(
        account_->session.store->observeTaskSearch(ready->workspace.id, searchText, pages),
        currentFor(generation_), std::move(onStateChange));
}

std::shared_ptr<AccountTaskQuerySubscription> AccountDataController::observeDueTasks(
    std::int64_t dueBeforeSeconds, AccountTaskQuerySubscription::StateHandler onStateChange) {
    const auto* ready = readyState();
    if (!account_ || ready == nullptr) {
        return AccountTaskQuerySubscription::inert(std::move(onStateChange));
    }
    return AccountTaskQuerySubscription::live(
        account_->session.store->observeOpenTasksDueBefore(ready->workspace.id, dueBeforeSeconds),
        currentFor(generation_), std::move(onStateChange));
}

// The weak pointer keeps a subscription from prolonging the controller's life; after destruction
// lock() gives null and the check is false. A check made at generation 4 turns false when
// generation_ becomes 5. A new list or workspace selection raises selectionGeneration_ instead and
// does not by itself turn it false.
std::function<bool()> AccountDataController::currentFor(std::uint64_t generation) {
    return [weak = weak_from_this(), generation] {
        const auto self = weak.lock();
        return self && self->generation_ == generation;
    };
}

}  // namespace quorla::app_logic
