// Keeps one signed-in user's local database a mirror of the user's cloud documents: sessions of
// listeners and catch-up paging that feed one serial event queue, whose handlers write to the
// local sync store.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include <QCoro/QCoroTask>

#include "AppLogic/InitialSync/InitialSyncErrors.h"
#include "AppLogic/InitialSync/InitialSyncRemoteBridge.h"
#include "AppLogic/InitialSync/InitialSyncStoreAPI.h"
#include "AppLogic/InitialSync/RemoteDocumentSnapshot.h"
#include "AppLogic/Maintenance/AttachmentCacheEvictionEffectPort.h"
#include "AppLogic/Maintenance/WorkspaceArtifactCleanupPorts.h"
#include "AppLogic/Maintenance/WorkspaceMaintenanceSnapshot.h"
#include "Domain/Core/Identifiers.h"
#include "LocalDBModel/SyncStore/Writes/ApplyInputs.h"
#include "Runtime/Cancellation.h"
#include "Runtime/Clock.h"
#include "Runtime/Promise.h"
#include "Runtime/TaskHandle.h"
#include "SyncContract/Cursor/SyncCursor.h"

namespace quorla::app_logic {

// What a caller of `start` or `fullSync` learns: the initial synchronisation succeeded, or why not.
using InitialAccountSyncResult = std::expected<void, InitialAccountSyncError>;

// The sync actor: main thread only, created with `create` and held by `shared_ptr`. Every task it
// starts holds it, so its work ends only through `stop()` or a replacing session: its owner calls
// `stop()` before letting go. Work of an older session generation ends at its next check.
class InitialAccountSync : public std::enable_shared_from_this<InitialAccountSync> {
public:
    // A maintenance function of one workspace; it returns once its token is cancelled.
    using MaintenanceFunction =
        std::function<QCoro::Task<void>(WorkspaceMaintenanceSnapshot, runtime::CancellationToken)>;

    // The delays of the timed retries, by the retries already scheduled: of the attachment-cache
    // evictions, and of the user listener of a session still in its initial synchronisation.
    static constexpr std::array<double, 5> retryMilliseconds = {1000, 2000, 4000, 8000, 16000};
    static constexpr std::int64_t kPageSize = 100;
    // A live collection listener keeps every document it delivered since it started (its view of
    // the query: a whole first sync, when that came live): once it delivered this many, it listens
    // again after the stored cursor, as the next start would, and lets what it kept go.
    static constexpr std::size_t kListenerRestartDocuments = 1000;

    struct Dependencies {
        InitialSyncRemoteBridge source;
        std::shared_ptr<LocalInitialSyncStoreAPI> store;
        // The wall clock: the receipt time of every downloaded document.
        std::shared_ptr<runtime::Clock> clock;
        // A clock that is never set back: eviction retries wait their delay on it, so a wall
        // clock set back while one waits does not stretch it.
        std::shared_ptr<runtime::Clock> retryClock;
        std::shared_ptr<AttachmentCacheEvictionEffectPort> attachmentCacheEvictions;
        std::shared_ptr<WorkspaceAccessArtifactCleanupPort> workspaceArtifacts;
        // None: the user configuration is neither listened to nor stored.
        std::shared_ptr<LocalUserConfigSyncStoreAPI> userConfigStore;
        MaintenanceFunction observeRecurrenceRepair;
        MaintenanceFunction purgeExpiredCompletedTasks;
        std::function<QCoro::Task<void>(InitialSyncRemoteError)> onUserConfigError;
        // Told when a session fails after its initial synchronisation ended; never with stopped.
        std::function<QCoro::Task<void>(InitialAccountSyncError)> onError;
    };

    // Starts nothing.
    [[nodiscard]] static std::shared_ptr<InitialAccountSync> create(Dependencies dependencies);

    InitialAccountSync(const InitialAccountSync&) = delete;
    InitialAccountSync& operator=(const InitialAccountSync&) = delete;

    // Opens a session for the user, or joins a pending one of the same user and kind, and answers
    // once its initial synchronisation ends: success when the first workspace is caught up (at
    // once when the user has none), the failure that ended it, or stopped when it was replaced or
    // stopped first. While it is pending, a user listener that fails offline or syncFailed (the
    // user document not yet made by the account's first start, say) listens again after each of
    // `retryMilliseconds`; the failure after the last ends it. Cancelling the caller does not end
    // the wait. Never throws.
    QCoro::Task<InitialAccountSyncResult> start(domain::UserId userId);
    // As `start`, resetting each workspace's local sync state once before its first catch-up.
    QCoro::Task<InitialAccountSyncResult> fullSync(domain::UserId userId);
    // Ends the session (its waiting callers get stopped) and everything it started.
    void stop();

private:
    using TaskMap = std::unordered_map<domain::WorkspaceId, runtime::TaskHandle<void>>;

    struct Session {
        domain::UserId userId{};
        bool fullSync = false;
        bool pending = true;
        bool active = true;
        std::vector<runtime::Promise<InitialAccountSyncResult>> waiters{};
        std::optional<runtime::TaskHandle<void>> userStream{};
        // The wait before the user listener listens again; how many such waits the session had.
        std::optional<runtime::TaskHandle<void>> userListenerRetry{};
        std::int64_t userListenerRetries = 0;
        std::unordered_set<domain::WorkspaceId> accessDeniedWorkspaceIds{};
        std::optional<runtime::TaskHandle<void>> userConfigStream{};
        TaskMap workspaceStreams{};
        std::unordered_map<domain::WorkspaceId,
                           std::unordered_map<sync::SyncCollection, runtime::TaskHandle<void>>>
            collectionStreams{};
        // The documents each collection listener delivered since it started.
        std::unordered_map<domain::WorkspaceId,
                           std::unordered_map<sync::SyncCollection, std::size_t>>
            listenedDocuments{};
        TaskMap backgroundTasks{};
        TaskMap recurrenceRepairObservations{};
        TaskMap purgeTasks{};
        std::unordered_set<domain::WorkspaceId> resetWorkspaces{};
        TaskMap retryTasks{};
        std::unordered_map<domain::WorkspaceId, std::int64_t> retryIDs{};
        std::unordered_map<domain::WorkspaceId, std::int64_t> retryAttempts{};
    };

    struct UserEvent {
        RemoteDocumentSnapshot snapshot;
    };
    struct UserConfigEvent {
        std::optional<RemoteDocumentSnapshot> snapshot;
    };
    struct WorkspaceEvent {
        domain::WorkspaceId workspaceId;
        RemoteDocumentSnapshot snapshot;
    };
    struct CollectionEvent {
        domain::WorkspaceId workspaceId;
        sync::SyncCollection collection = sync::SyncCollection::lists;
        std::vector<RemoteDocumentSnapshot> documents;
    };
    // Answered true once the drain applied the page, false when it did not.
    struct BackgroundPageEvent {
        domain::WorkspaceId workspaceId;
        local_db::ApplyLocalCollectionPageInput input;
        runtime::Promise<bool> applied;
    };
    struct EvictionRetryEvent {
        domain::WorkspaceId workspaceId;
    };
    struct PendingEvictionsEvent {};
    using Event = std::variant<UserEvent, UserConfigEvent, WorkspaceEvent, CollectionEvent,
                               BackgroundPageEvent, EvictionRetryEvent, PendingEvictionsEvent>;

    explicit InitialAccountSync(Dependencies dependencies);

    [[nodiscard]] bool isLive(std::int64_t generation) const;
    // The clock's reading as whole milliseconds; none when it is not finite or out of range.
    [[nodiscard]] std::optional<std::int64_t> receiptMilliseconds() const;
    // The receipt time of a downloaded document; none after failing the session with syncFailed
    // when the clock's reading is unusable.
    QCoro::Task<std::optional<std::int64_t>> receiptTimeOrFail(std::int64_t generation);
    // The documents as store inputs, each with its own receipt time; none when a reading is
    // unusable.
    [[nodiscard]] std::optional<std::vector<local_db::LocalCollectionDocumentInput>>
    collectionInputs(const domain::WorkspaceId& workspaceId, sync::SyncCollection collection,
                     const std::vector<RemoteDocumentSnapshot>& documents) const;
    // Whether a run goes on after a store call: not once it is no longer live, nor after failing
    // the session with localDatabase for a failed call or invalidDocument for a stored document
    // that did not convert.
    QCoro::Task<bool> acceptStoreAnswer(bool stored, std::int64_t generation,
                                        bool converted = true);

    // Sessions, queue and the user listeners.
    QCoro::Task<InitialAccountSyncResult> synchronize(domain::UserId userId, bool fullSync);
    void startUserListener(const domain::UserId& userId, std::int64_t generation);
    void listenToUser(const domain::UserId& userId, std::int64_t generation);
    // Whether the failed user listener listens again after a delay instead of ending the session.
    [[nodiscard]] bool retriesUserListener(const InitialSyncRemoteError& error,
                                           std::int64_t generation);
    // A task that waits `delayMilliseconds` on the retry clock, then calls `fired` unless it was
    // cancelled first.
    [[nodiscard]] runtime::TaskHandle<void> afterRetryDelay(double delayMilliseconds,
                                                            std::function<void()> fired);
    void startUserConfigListener(const domain::UserId& userId, std::int64_t generation);
    QCoro::Task<void> consumeUserStream(
        runtime::AsyncStream<InitialSyncRemoteResult<RemoteDocumentSnapshot>> stream,
        std::int64_t generation, runtime::CancellationToken token);
    QCoro::Task<void> consumeUserConfigStream(
        runtime::AsyncStream<InitialSyncRemoteResult<std::optional<RemoteDocumentSnapshot>>> stream,
        std::int64_t generation, runtime::CancellationToken token);
    void cancelSessionWork();
    void finishInitialSync(const InitialAccountSyncResult& result, std::int64_t generation);
    QCoro::Task<void> failSession(InitialAccountSyncError::Reason reason, std::int64_t generation);
    void enqueue(Event event, std::int64_t generation);
    QCoro::Task<void> drainQueue(std::int64_t generation);
    QCoro::Task<void> handleEvent(Event event, std::int64_t generation);
    QCoro::Task<void> applyBackgroundPage(BackgroundPageEvent event, std::int64_t generation);
    QCoro::Task<void> drainPendingEvictions(std::int64_t generation);
    void discardQueue();

    // User, user-configuration and workspace documents.
    QCoro::Task<void> handleUserSnapshot(RemoteDocumentSnapshot snapshot, std::int64_t generation);
    QCoro::Task<void> handleUserConfigSnapshot(std::optional<RemoteDocumentSnapshot> snapshot,
                                               std::int64_t generation);
    QCoro::Task<void> handleWorkspaceSnapshot(domain::WorkspaceId workspaceId,
                                              RemoteDocumentSnapshot snapshot,
                                              std::int64_t generation);
    void startWorkspaceMaintenance(const domain::WorkspaceId& workspaceId,
                                   const WorkspaceMaintenanceSnapshot& maintenance,
                                   std::int64_t generation);
    void startWorkspaceListener(const domain::WorkspaceId& workspaceId, std::int64_t generation);
    QCoro::Task<void> consumeWorkspaceStream(
        runtime::AsyncStream<InitialSyncRemoteResult<RemoteDocumentSnapshot>> stream,
        domain::WorkspaceId workspaceId, std::int64_t generation, runtime::CancellationToken token);
    void stopWorkspace(const domain::WorkspaceId& workspaceId);
    QCoro::Task<void> handleWorkspaceStreamFailure(domain::WorkspaceId workspaceId,
                                                   InitialSyncRemoteError reason,
                                                   std::int64_t generation);
    void restartAfterAccessDenied(const domain::WorkspaceId& workspaceId);

    // Collection catch-up and live collections.
    QCoro::Task<bool> synchronizeCollection(domain::WorkspaceId workspaceId,
                                            sync::SyncCollection collection,
                                            std::int64_t generation,
                                            runtime::CancellationToken token);
    QCoro::Task<bool> startListenerAtStoredCursor(domain::WorkspaceId workspaceId,
                                                  sync::SyncCollection collection,
                                                  std::int64_t generation,
                                                  runtime::CancellationToken token);
    QCoro::Task<bool> applyCatchUpPage(local_db::ApplyLocalCollectionPageInput input,
                                       std::int64_t generation, runtime::CancellationToken token);
    bool startCollectionListener(const domain::WorkspaceId& workspaceId,
                                 sync::SyncCollection collection,
                                 const std::optional<sync::SyncCursor>& cursor,
                                 std::int64_t generation, const runtime::CancellationToken& token);
    QCoro::Task<void> consumeCollectionStream(
        runtime::AsyncStream<InitialSyncRemoteResult<std::vector<RemoteDocumentSnapshot>>> stream,
        domain::WorkspaceId workspaceId, sync::SyncCollection collection, std::int64_t generation,
        runtime::CancellationToken token);
    // Whether it started a grown listener again.
    QCoro::Task<bool> handleCollectionSnapshot(domain::WorkspaceId workspaceId,
                                               sync::SyncCollection collection,
                                               std::vector<RemoteDocumentSnapshot> documents,
                                               std::int64_t generation);
    // Counts `delivered` applied documents against the collection's listener and starts it again
    // once they reach kListenerRestartDocuments; whether it did.
    QCoro::Task<bool> restartGrownListener(domain::WorkspaceId workspaceId,
                                           sync::SyncCollection collection, std::size_t delivered,
                                           std::int64_t generation);
    QCoro::Task<void> synchronizeCommentsInBackground(domain::WorkspaceId workspaceId,
                                                      std::int64_t generation,
                                                      runtime::CancellationToken token);

    // Attachment-cache evictions.
    QCoro::Task<bool> drainAttachmentCacheEvictions(domain::WorkspaceId workspaceId,
                                                    std::int64_t generation);
    void scheduleEvictionRetry(const domain::WorkspaceId& workspaceId, std::int64_t generation);
    void clearEvictionRetry(const domain::WorkspaceId& workspaceId);
    void evictionRetryFired(const domain::WorkspaceId& workspaceId, std::int64_t retryID,
                            std::int64_t generation);

    // Artifacts of workspaces the user lost.
    QCoro::Task<void> runPendingWorkspaceArtifactCleanups(std::int64_t generation);

    Dependencies dependencies_;
    std::int64_t generation_ = 0;
    std::optional<Session> session_;
    std::deque<Event> queue_;
    std::optional<std::int64_t> drainingGeneration_;
    std::int64_t nextRetryID_ = 0;
};

}  // namespace quorla::app_logic
