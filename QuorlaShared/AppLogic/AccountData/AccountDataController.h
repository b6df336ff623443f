// The one owner, per process, of the signed-in user's open account data: opens the user's session
// through the application's opener, follows the lifecycle, publishes the account state and
// forwards the screens' reads, live queries and actions to the open session.
#pragma once

#include <cstdint>
#include <exception>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/AccountData/AccountDataConnecting.h"
#include "AppLogic/AccountData/AccountDataSessionCallbacks.h"
#include "AppLogic/AccountData/AccountDataState.h"
#include "AppLogic/AccountData/AccountTaskQuerySubscription.h"
#include "AppLogic/AccountData/AccountWorkspaceSelectionPersistence.h"
#include "AppLogic/AccountData/AppLifecycleSource.h"
#include "AppLogic/AccountData/OnboardingAccountPreparing.h"
#include "AppLogic/AccountData/OpenedAccountDataSession.h"
#include "AppLogic/Actions/AccountActionError.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Time/Instant.h"
#include "LocalDBModel/Queries/LocalWorkspaceAttachmentCollection.h"
#include "LocalDBModel/SyncStore/LocalInitialSyncStore.h"
#include "LocalDBModel/SyncStore/Reads/ReactiveQuerySubscription.h"
#include "Runtime/AsyncStream.h"
#include "Runtime/Cancellation.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_logic {

class LocalMCPToolService;

// Main thread only; created with `create` and held by `shared_ptr`. Every task, callback and
// change handler it starts holds it weakly and does nothing once it is gone. Each opening of a
// session takes a new generation; a result that arrives after a suspension is applied only while
// the generation (and, for local reads, the selection generation and read order) it was started
// under is current. Failures are thrown as `InitialAccountSyncError`.
class AccountDataController final : public AccountDataConnecting,
                                    public OnboardingAccountPreparing,
                                    public std::enable_shared_from_this<AccountDataController> {
public:
    // Opens the user's account session, binding the callbacks to that opening; may throw anything.
    using SessionOpener = std::function<QCoro::Task<OpenedAccountDataSession>(
        domain::UserId, AccountDataSessionCallbacks)>;
    // The signed-in user's identifier, or none.
    using CurrentUserID = std::function<std::optional<std::string>()>;

    // Active unless the lifecycle's phase is `background`.
    [[nodiscard]] static std::shared_ptr<AccountDataController> create(
        std::shared_ptr<AppLifecycleSource> lifecycle, CurrentUserID currentUserID,
        std::shared_ptr<AccountWorkspaceSelectionPersistence> workspaceSelection,
        SessionOpener openAccount);

    AccountDataController(const AccountDataController&) = delete;
    AccountDataController& operator=(const AccountDataController&) = delete;
    // An owner that lets go without `stop` (a quit whose stop ran out of time): the open account
    // is still disposed, on the next turn of the loop, so nothing of its session runs on.
    ~AccountDataController() override;

    // Awaited at the start of every connection; its error ends the connection.
    std::function<QCoro::Task<void>(std::string)> beforeConnect;
    // Called when the open account reports a list deletion refused for its task limit.
    std::function<void()> onListDeletionLimitExceeded;
    // Called after every publication, also one that changes nothing.
    std::function<void(const AccountDataState&)> onStateChange;

    [[nodiscard]] const AccountDataState& state() const { return state_; }
    // Token of the last local-state read started, and of the last one published.
    [[nodiscard]] std::uint64_t localProjectionReadGeneration() const { return refreshGeneration_; }
    [[nodiscard]] std::uint64_t publishedLocalProjectionReadGeneration() const {
        return publishedRefreshGeneration_;
    }
    [[nodiscard]] std::uint64_t generation() const { return generation_; }
    [[nodiscard]] bool isActive() const { return active_; }
    [[nodiscard]] bool hasOpenAccount() const { return account_.has_value(); }

    // Opens the user's account, or joins an opening of the same user under way. With
    // waitForInitialSync (and always for the user already open) it returns after a pass while
    // active. Throws "LOCAL_DATABASE" for an empty user or a failing opener, "STOPPED" while the
    // user is purged or when overtaken, and a failed pass's error.
    QCoro::Task<void> connect(std::string userID, bool waitForInitialSync) override;
    // Returns once the local state shows this user with or without workspaces; "OFFLINE" or
    // "INVALID_DOCUMENT" when a failure is published while waiting, "STOPPED" when overtaken.
    QCoro::Task<void> prepareInitialAccount(std::string userID) override;
    // Returns once the user's account is open and its local state published, without waiting
    // for the server: joins an opening of the same user under way, returns at once when that
    // user's account is open, and otherwise opens it as `connect` does without waiting for a
    // pass. Throws as `connect` does for the opening.
    QCoro::Task<void> openLocalAccount(std::string userID);
    // Reconnects the signed-in user, with a full pass after `failed`; never throws.
    QCoro::Task<void> retry();

    // Publishes the failure the error stands for ("STOPPED" none, "OFFLINE" offline, anything
    // else failed), unless the expected generation is not the current one.
    void recordSyncError(const std::exception_ptr& error,
                         std::optional<std::uint64_t> expectedGeneration);
    void recordPushError(std::optional<std::uint64_t> expectedGeneration);
    // Starts a full synchronisation pass of the open account.
    void permanentRejection(std::optional<std::uint64_t> expectedGeneration);

    // Follows the lifecycle and connects the signed-in user; a second start does nothing.
    QCoro::Task<void> start();
    // Applies a phase change: background pauses sync and flushes push, active resumes.
    QCoro::Task<void> receive(AppLifecyclePhase phase);
    // Pushes what the open account's outbox holds now (at quit, before `stop`); nothing without
    // an open account. The session's failure passes on.
    QCoro::Task<void> flushPush();
    // Stops following the lifecycle, ends every state wait with "STOPPED" and closes the account.
    QCoro::Task<void> stop();
    // Stops sync and push without flushing; the account stays open.
    QCoro::Task<void> prepareForBackgroundWidgetRefresh();
    // Closes the account and clears the selection; never throws.
    QCoro::Task<void> disconnect() override;
    // The user's workspaces followed by those with local clean-ups pending, each once.
    QCoro::Task<std::vector<domain::WorkspaceId>> workspaceIdsForPurge(std::string userID);
    // Marks the user as being purged (connections refused with "STOPPED") and disconnects.
    QCoro::Task<void> disconnectForPurge(std::string userID);
    void completeAccountExit(const std::string& userID);
    void completeSignOut();

    // Selects the list (none clears it) and publishes the state read for it; the same list does
    // nothing.
    QCoro::Task<void> selectList(std::optional<domain::ListId> listID);
    // Selects the workspace, clearing the list, and stores it for the account's user (else the
    // opening's, else the signed-in one's); selecting none stores nothing.
    QCoro::Task<void> selectWorkspace(std::optional<domain::WorkspaceId> workspaceID);
    // Waits until the local data lists the workspace among the open user's, then selects it.
    // False without an open account, when the account, the signed-in user or the token ends the
    // wait, or after a read failure.
    QCoro::Task<bool> selectWorkspaceWhenReady(domain::WorkspaceId workspaceID,
                                               runtime::CancellationToken token = {});
    // Reads and publishes the local state for the current selection; false when nothing was
    // published for the current account and selection.
    QCoro::Task<bool> refreshLocalState();

    // Reads the open user's workspaces; "LOCAL_SYNC_QUERY_FAILED" without an open account.
    QCoro::Task<local_db::LocalSyncReadResult<std::vector<domain::Workspace>>> readWorkspaces();
    // The tasks of a list of the published ready state's workspace; `accountListNotAvailable`
    // without one, when the account changed during the read or the store read another list.
    QCoro::Task<std::expected<std::vector<domain::Task>, AccountListTasksReadError>> readListTasks(
        domain::ListId listID);
    // The ready state of a workspace of the open user; none when it is not among the user's
    // workspaces, the read fails, or the account, the signed-in user or the token moved on.
    QCoro::Task<std::optional<local_db::LocalReadyTaskListState>> readWorkspaceContext(
        domain::WorkspaceId workspaceID, runtime::CancellationToken token = {});

    // Live queries bound to the open account's store; none without an open account, and for
    // those over the current workspace without a published ready state (or a known list).
    template <class Value>
    using LocalQuery = local_db::LocalInitialSyncStore::LocalQuery<Value>;
    template <class Value>
    using LocalSyncQuery = local_db::LocalInitialSyncStore::LocalSyncQuery<Value>;
    [[nodiscard]] std::optional<LocalSyncQuery<std::vector<domain::Workspace>>> observeWorkspaces()
        const;
    [[nodiscard]] std::optional<LocalSyncQuery<std::vector<domain::WorkspacePendingMember>>>
    observeWorkspacePendingMembers(const domain::WorkspaceId& workspaceID) const;
    [[nodiscard]] std::optional<LocalQuery<local_db::LocalWorkspaceAttachmentCollection>>
    observeWorkspaceAttachments(const domain::WorkspaceId& workspaceID) const;
    // None for another user than the open account's.
    [[nodiscard]] std::optional<LocalQuery<bool>> observeUserCreatedTaskExists(
        const domain::UserId& userID) const;
    [[nodiscard]] std::optional<LocalQuery<std::int64_t>> observeWorkspaceTaskCount() const;
    [[nodiscard]] std::optional<LocalQuery<std::vector<domain::Task>>> observeVisibleListTasks(
        const domain::ListId& listID, const std::optional<domain::Instant>& completedAfter,
        bool hidesImmediately) const;
    // The same tasks as changes, each read after the first reading only what commits touched.
    [[nodiscard]] std::optional<LocalQuery<local_db::VisibleListTaskChanges>>
    observeVisibleListTaskChanges(const domain::ListId& listID,
                                  const std::optional<domain::Instant>& completedAfter,
                                  bool hidesImmediately) const;
    // Up to `request.limit` of the list's tasks in each of its two orders after the request's
    // keys (LocalDBModel/SyncStore/Reads/ListTaskPage.h).
    [[nodiscard]] std::optional<LocalQuery<local_db::ListTaskPage>> observeListTaskPage(
        const domain::ListId& listID, const local_db::ListTaskPageRequest& request) const;
    [[nodiscard]] std::optional<LocalQuery<std::int64_t>> observePreviousCompletedTaskCount(
        const domain::ListId& listID, const domain::Instant& completedThrough,
        bool hidesImmediately) const;
    [[nodiscard]] std::optional<LocalQuery<std::vector<domain::Task>>>
    observePreviousCompletedTasks(const domain::ListId& listID,
                                  const domain::Instant& completedThrough, bool hidesImmediately,
                                  const std::optional<local_db::PreviousCompletedTaskCursor>& after,
                                  std::int64_t limit) const;
    [[nodiscard]] std::optional<LocalQuery<std::optional<domain::Task>>> observeTask(
        const domain::TaskId& taskID) const;
    [[nodiscard]] std::optional<LocalQuery<domain::TaskComments>> observeTaskComments(
        const domain::TaskId& taskID) const;
    [[nodiscard]] std::optional<LocalQuery<std::unordered_map<domain::TaskId, std::int64_t>>>
    observeTaskCommentCounts() const;

    // A live task search, or due-task query, over the published ready state's workspace; without
    // an open account or ready state it reports `error` before returning and nothing after. A
    // search that reads in pages answers its first `pages` pages, every match without.
    [[nodiscard]] std::shared_ptr<AccountTaskQuerySubscription> observeTaskSearch(
        const std::string& searchText, std::optional<std::int64_t> pages,
        AccountTaskQuerySubscription::StateHandler onStateChange);
    [[nodiscard]] std::shared_ptr<AccountTaskQuerySubscription> observeDueTasks(
        std::int64_t dueBeforeSeconds, AccountTaskQuerySubscription::StateHandler onStateChange);

    // Gateways answering "LOCAL_DATABASE_UNAVAILABLE" without an open account or action bundle;
    // otherwise the body's answer with the open session's action set.
    template <class T>
    QCoro::Task<AccountActionResult<T>> performTaskAction(
        std::function<QCoro::Task<AccountActionResult<T>>(TaskActions)> body) {
        return perform<T, TaskActions, &AccountActionBundle::task>(std::move(body));
    }
    template <class T>
    QCoro::Task<AccountActionResult<T>> performListAction(
        std::function<QCoro::Task<AccountActionResult<T>>(ListActions)> body) {
        return perform<T, ListActions, &AccountActionBundle::list>(std::move(body));
    }
    template <class T>
    QCoro::Task<AccountActionResult<T>> performSubtaskAction(
        std::function<QCoro::Task<AccountActionResult<T>>(SubtaskActions)> body) {
        return perform<T, SubtaskActions, &AccountActionBundle::subtask>(std::move(body));
    }
    template <class T>
    QCoro::Task<AccountActionResult<T>> performCommentAction(
        std::function<QCoro::Task<AccountActionResult<T>>(CommentActions)> body) {
        return perform<T, CommentActions, &AccountActionBundle::comment>(std::move(body));
    }

    // A local MCP tool service for the account open now; null without an open account or without
    // its action bundle. The service's account check holds the controller weakly and answers true
    // only while the controller exists, is still at this generation, the signed-in user is the
    // account's user and that account is still open.
    [[nodiscard]] std::shared_ptr<LocalMCPToolService> localMCPToolService(
        std::function<domain::Instant()> now, std::function<std::string()> generateID,
        std::string paginationKey, std::string defaultTimeZone);

private:
    struct OpenAccount {
        domain::UserId userID;
        OpenedAccountDataSession session;
    };
    struct Opening {
        domain::UserId userID;
        std::uint64_t generation = 0;
        runtime::TaskHandle<OpenedAccountDataSession> task;
    };
    using FailureUpdate = std::optional<std::optional<AccountDataSyncFailure>>;

    AccountDataController(std::shared_ptr<AppLifecycleSource> lifecycle,
                          CurrentUserID currentUserID,
                          std::shared_ptr<AccountWorkspaceSelectionPersistence> workspaceSelection,
                          SessionOpener openAccount);

    void publish(std::optional<local_db::LocalInitialTaskListState> local, FailureUpdate failure);
    [[nodiscard]] std::optional<OpenedAccountDataSession> detachAccount();
    QCoro::Task<void> connect(std::string userID, bool waitForInitialSync, bool full);
    QCoro::Task<void> complete(OpenedAccountDataSession session, std::uint64_t generation,
                               bool waitForInitialSync, bool full);
    static QCoro::Task<OpenedAccountDataSession> openSession(
        std::weak_ptr<AccountDataController> weak, domain::UserId userID, std::uint64_t generation,
        std::optional<OpenedAccountDataSession> previous);
    [[nodiscard]] AccountDataSessionCallbacks callbacksFor(std::uint64_t generation);
    static QCoro::Task<void> runSynchronization(std::weak_ptr<AccountDataController> weak,
                                                OpenedAccountDataSession session,
                                                std::uint64_t generation, bool full,
                                                runtime::CancellationToken token);
    void startSynchronization(const OpenedAccountDataSession& session, std::uint64_t generation,
                              bool full);
    void observeLocalState(std::uint64_t generation);
    QCoro::Task<bool> reloadLocalState(std::uint64_t generation, std::uint64_t selectionGeneration);
    static QCoro::Task<void> reloadAfterChange(std::weak_ptr<AccountDataController> weak,
                                               std::uint64_t generation,
                                               std::uint64_t selectionGeneration);
    void startBackgroundFlush(const OpenedAccountDataSession& session, std::uint64_t generation);
    static QCoro::Task<void> flushInBackground(std::weak_ptr<AccountDataController> weak,
                                               std::uint64_t key, std::uint64_t generation,
                                               OpenedAccountDataSession session,
                                               runtime::CancellationToken token);
    static QCoro::Task<void> followLifecycle(
        std::weak_ptr<AccountDataController> weak,
        std::shared_ptr<runtime::AsyncStream<AppLifecyclePhase>> phases,
        runtime::CancellationToken token);
    [[nodiscard]] const local_db::LocalReadyTaskListState* readyState() const;
    // True while the controller exists and is still at that generation.
    [[nodiscard]] std::function<bool()> currentFor(std::uint64_t generation);
    [[nodiscard]] bool knowsList(const domain::ListId& listID) const;
    [[nodiscard]] bool isOpenFor(const domain::UserId& userID) const;
    [[nodiscard]] bool signedInAs(const domain::UserId& userID) const;
    // Whose last workspace a selection is stored for; none when nobody can be named.
    [[nodiscard]] std::optional<domain::UserId> selectionOwner() const;
    [[nodiscard]] runtime::AsyncStream<AccountDataState> stateStream();
    static void cancelAll(std::map<std::uint64_t, runtime::TaskHandle<void>>& tasks);

    template <class T, class Actions, Actions AccountActionBundle::*set>
    QCoro::Task<AccountActionResult<T>> perform(
        std::function<QCoro::Task<AccountActionResult<T>>(Actions)> body) {
        if (!account_ || !account_->session.actions) {
            co_return std::unexpected(AccountActionError::write(
                local_db::LocalRepositoryWriteError::databaseUnavailable()));
        }
        Actions actions = (*account_->session.actions).*set;
        co_return co_await body(std::move(actions));
    }

    std::shared_ptr<AppLifecycleSource> lifecycle_;
    CurrentUserID currentUserID_;
    std::shared_ptr<AccountWorkspaceSelectionPersistence> workspaceSelection_;
    SessionOpener openDatabase_;

    AccountDataState state_;
    std::optional<OpenAccount> account_;
    std::optional<Opening> openingAccount_;
    std::optional<domain::UserId> purgingUserID_;
    std::uint64_t generation_ = 0;
    std::uint64_t selectionGeneration_ = 0;
    std::uint64_t refreshGeneration_ = 0;
    std::uint64_t publishedRefreshGeneration_ = 0;
    std::uint64_t stateObserverSequence_ = 0;
    std::map<std::uint64_t, runtime::AsyncStream<AccountDataState>::Continuation> stateObservers_;
    std::map<std::uint64_t, runtime::AsyncStream<std::monostate>::Continuation>
        workspaceSelectionObservers_;
    std::uint64_t workspaceSelectionSequence_ = 0;
    std::optional<domain::ListId> selectedListID_;
    std::optional<domain::WorkspaceId> selectedWorkspaceID_;
    bool hasCompletedInitialSync_ = false;
    std::optional<local_db::ReactiveQuerySubscription> subscription_;
    std::optional<runtime::TaskHandle<void>> lifecycleTask_;
    std::map<std::uint64_t, runtime::TaskHandle<void>> synchronizationTasks_;
    std::uint64_t synchronizationSequence_ = 0;
    std::map<std::uint64_t, runtime::TaskHandle<void>> backgroundFlushTasks_;
    std::uint64_t backgroundFlushSequence_ = 0;
    bool active_ = true;
};

}  // namespace quorla::app_logic
