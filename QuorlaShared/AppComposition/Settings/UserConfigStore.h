// Keeps one signed-in user's configuration in step with the server: the effective configuration
// the screens show, the one pending local change kept in the secure store until the server
// confirms it, and the server's snapshots as the local mirror receives them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include "AppLogic/UserConfig/PendingUserConfig.h"
#include "AppLogic/UserConfig/UserConfigSyncPorts.h"
#include "AppLogic/UserConfig/UserConfigSyncState.h"
#include "Domain/Core/Identifiers.h"
#include "Domain/Task/CompletedTaskVisibility.h"
#include "Domain/Time/Instant.h"
#include "FirestoreContract/UserConfig/TaskRowDisplayConfig.h"
#include "FirestoreContract/UserConfig/UserConfig.h"
#include "FirestoreContract/UserConfig/UserConfigAccent.h"
#include "FirestoreContract/UserConfig/UserDisplayConfig.h"
#include "Runtime/RPCErrorNotificationPolicy.h"
#include "Runtime/TaskHandle.h"

namespace quorla::app_composition {

class SupportRequestDiagnosticsSource;

// Main thread only. Stopped (no state) until `start`. Every local change becomes the effective
// configuration at once and the single pending change, which is written to the pending store and
// only then sent; writes run one at a time in order, sends too, and a change is never sent before
// its own write ended. `stateChanged` fires on every replacement of the state that changes it and
// on every change made in place (a snapshot, a change, a confirmation), equal or not; the other
// signals only on a change. Spawned steps hold the store weakly: a released store's chains end at
// their next step.
class UserConfigStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool lastUpdateNoticeHandled READ lastUpdateNoticeHandled NOTIFY
                   lastUpdateNoticeHandledChanged)

public:
    using ChangeHandler = std::function<void(std::optional<firestore::UserConfig>)>;

    // `supportDiagnosticsSource` is told the outcome of every send and must outlive the store.
    UserConfigStore(std::shared_ptr<app_logic::UserConfigPendingPort> pendingStore,
                    std::shared_ptr<app_logic::UserConfigUpdatePort> client,
                    std::function<std::string()> createAttemptId,
                    SupportRequestDiagnosticsSource* supportDiagnosticsSource,
                    QObject* parent = nullptr);
    ~UserConfigStore() override;

    [[nodiscard]] const std::optional<app_logic::UserConfigSyncState>& state() const {
        return state_;
    }
    // None since the latest local change or stop, false after a failure, true after a confirmed
    // send.
    [[nodiscard]] std::optional<bool> lastUpdateSucceeded() const { return lastUpdateSucceeded_; }
    // The latest send failed and its failure already went through the server-call notices.
    [[nodiscard]] bool lastUpdateNoticeHandled() const { return lastUpdateNoticeHandled_; }
    // None while stopped.
    [[nodiscard]] std::optional<firestore::UserConfig> effectiveConfig() const;

    // Told the effective configuration (none when stopped) after every visible change.
    ChangeHandler onChange;

    // Loads `userId`'s stored pending change and sends it again. Nothing for the user already
    // started; another user's start stops the store first. A failed load is thrown and leaves the
    // store stopped.
    QCoro::Task<void> start(domain::UserId userId, firestore::UserDisplayConfig cachedDisplay);
    // Cancels the send in flight; a write or clear already running completes.
    void stop();
    // Stops, then waits for the send and the pending-store operation under way.
    QCoro::Task<void> stopForPurge();
    // Stops for the purge, then removes `userId`'s stored pending change; its failure is thrown.
    QCoro::Task<void> purge(domain::UserId userId);

    // Nothing while stopped. A snapshot never ends a pending change.
    void receive(std::optional<firestore::UserConfig> snapshot,
                 std::optional<domain::Instant> updatedAt);

    // Setters change nothing while stopped and never compare with the current value: choosing
    // what is in effect still sends a change.
    void setPalette(std::string palette, std::optional<domain::WorkspaceId> workspaceId);
    void setAccent(firestore::UserConfigAccent accent,
                   std::optional<domain::WorkspaceId> workspaceId);
    void setWorkspaceOverride(bool enabled, domain::WorkspaceId workspaceId);
    void setTaskRowDisplay(firestore::TaskRowDisplayConfig display);
    void setCompletedTaskVisibility(domain::CompletedTaskVisibility visibility);
    // True only when the server confirmed a configuration carrying `at`; false when the send
    // failed or the store stopped or restarted meanwhile.
    QCoro::Task<bool> confirmAnnouncements(domain::Instant at);

    // Writes and sends the pending change again, unless that attempt is already on its way; then
    // waits for the send chain.
    QCoro::Task<void> retryPending();

Q_SIGNALS:
    void stateChanged();
    void lastUpdateSucceededChanged();
    void lastUpdateNoticeHandledChanged();

private:
    void notifyChange();
    void commit(firestore::UserConfig next, std::vector<std::string> updatedFields);
    void schedule(const app_logic::PendingUserConfig& pending, std::uint64_t generation,
                  runtime::RPCErrorNotificationPolicy policy);
    [[nodiscard]] bool pendingIs(const app_logic::PendingUserConfig& pending) const;
    void setState(std::optional<app_logic::UserConfigSyncState> state);
    void setLastUpdateSucceeded(std::optional<bool> succeeded);
    void setLastUpdateNoticeHandled(bool handled);

    enum class PersistenceStep { save, clear };
    // One link of the pending-store chain: after the previous link, saves or clears `pending`
    // while the store exists under `generation` (and, to save, still holds it); true when the
    // operation returned.
    static QCoro::Task<bool> persist(QPointer<UserConfigStore> store,
                                     std::optional<runtime::TaskHandle<bool>> previous,
                                     PersistenceStep step, app_logic::PendingUserConfig pending,
                                     std::uint64_t generation);
    static QCoro::Task<void> send(QPointer<UserConfigStore> store,
                                  std::optional<runtime::TaskHandle<void>> previous,
                                  runtime::TaskHandle<bool> written,
                                  app_logic::PendingUserConfig pending, std::uint64_t generation,
                                  runtime::RPCErrorNotificationPolicy policy,
                                  runtime::CancellationToken token);
    // Steps 1-7 of a send; the caller drops the attempt from the scheduled ones afterwards.
    static QCoro::Task<void> deliver(QPointer<UserConfigStore> store, bool written,
                                     app_logic::PendingUserConfig pending, std::uint64_t generation,
                                     runtime::RPCErrorNotificationPolicy policy,
                                     runtime::CancellationToken token);

    std::optional<app_logic::UserConfigSyncState> state_;
    std::optional<bool> lastUpdateSucceeded_;
    bool lastUpdateNoticeHandled_ = false;
    std::shared_ptr<app_logic::UserConfigPendingPort> pendingStore_;
    std::shared_ptr<app_logic::UserConfigUpdatePort> client_;
    SupportRequestDiagnosticsSource* supportDiagnosticsSource_;
    std::function<std::string()> createAttemptId_;
    std::uint64_t generation_ = 0;
    std::optional<runtime::TaskHandle<bool>> persistenceTask_;
    std::optional<runtime::TaskHandle<void>> sendTask_;
    std::set<std::string> scheduledAttemptIDs_;
};

}  // namespace quorla::app_composition
