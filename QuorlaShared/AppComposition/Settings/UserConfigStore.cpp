/*
 * Applies configuration edits locally at once, then saves each as a pending change, sends it and
 * clears it after the server accepts it. Edits go through commit and schedule, which extend two
 * chains of tasks, one for writes to the pending store and one for sends, where each task waits
 * for the one before. A generation number, raised by stop, marks the session: work that wakes
 * under another generation leaves the state alone. Tasks may outlive the store, so they hold it by
 * QPointer and test that before using it again.
 */
#include "AppComposition/Settings/UserConfigStore.h"

#include <utility>

#include "AppComposition/Settings/SupportRequestDiagnosticsSource.h"
#include "AppLogic/UserConfig/UserConfigLogic.h"
#include "RPCContract/UserConfig/UserConfigUpdate.h"
#include "Runtime/Observation.h"

namespace quorla::app_composition {

using app_logic::PendingUserConfig;
using runtime::RPCErrorNotificationPolicy;
namespace UserConfigLogic = app_logic::UserConfigLogic;

// The diagnostics source is not owned here; it must not be null and must outlive every send.
UserConfigStore::UserConfigStore(std::shared_ptr<app_logic::UserConfigPendingPort> pendingStore,
                                 std::shared_ptr<app_logic::UserConfigUpdatePort> client,
                                 std::function<std::string()> createAttemptId,
                                 SupportRequestDiagnosticsSource* supportDiagnosticsSource,
                                 QObject* parent)
    : QObject(parent),
      pendingStore_(std::move(pendingStore)),
      client_(std::move(client)),
      supportDiagnosticsSource_(supportDiagnosticsSource),
      createAttemptId_(std::move(createAttemptId)) {}

UserConfigStore::~UserConfigStore() = default;

std::optional<firestore::UserConfig> UserConfigStore::effectiveConfig() const {
    return state_ ? std::optional(state_->effectiveConfig()) : std::nullopt;
}

void UserConfigStore::notifyChange() {
    if (onChange) {
        onChange(effectiveConfig());
    }
}

QCoro::Task<void> UserConfigStore::start(domain::UserId userId,
                                         firestore::UserDisplayConfig cachedDisplay) {
    // A second start for the running user changes nothing, and its cachedDisplay is ignored.
    if (state_ && state_->userId() == userId) {
        co_return;
    }
    stop();
    // Read after stop, which raises it. If another start or stop runs during the load, the numbers
    // differ and this start gives up without setting state.
    const std::uint64_t generation = generation_;
    QPointer<UserConfigStore> store(this);
    // The local copy keeps the port alive through the load even if the store is destroyed
    // meanwhile. If the load throws, the store stays stopped.
    const auto pendingStore = pendingStore_;
    auto loaded = co_await pendingStore->load(userId);
    if (!store || store->generation_ != generation) {
        co_return;
    }
    store->setState(
        app_logic::UserConfigSyncState(std::move(userId), std::move(cachedDisplay), loaded));
    store->notifyChange();
    // A change left over from an earlier session is queued again, with a narrower notification
    // policy than a fresh edit gets from commit.
    if (loaded) {
        store->schedule(*loaded, generation, RPCErrorNotificationPolicy::serverMessagesOnly);
    }
}

void UserConfigStore::stop() {
    // Raised first, so whatever the signals below set off already finds the old session ended.
    ++generation_;
    // Sends of the old generation do not remove their ids, so the set is emptied here; otherwise a
    // reloaded change could not be scheduled.
    scheduledAttemptIDs_.clear();
    if (sendTask_) {
        // Cancels the newest send; earlier ones in the chain end at their generation check. The
        // handle is kept, so the first send of the next session still waits for this one.
        sendTask_->cancel();
    }
    setState(std::nullopt);
    setLastUpdateSucceeded(std::nullopt);
    setLastUpdateNoticeHandled(false);
    notifyChange();
}

QCoro::Task<void> UserConfigStore::stopForPurge() {
    // These two handles cover all the work of the session: once stop has raised the generation,
    // deliver starts no further clear.
    const auto sending = sendTask_;
    const auto persisting = persistenceTask_;
    stop();
    if (sending) {
        co_await sending->value();
    }
    if (persisting) {
        co_await persisting->value();
    }
}

QCoro::Task<void> UserConfigStore::purge(domain::UserId userId) {
    const auto pendingStore = pendingStore_;
    // Stops the current session, whichever user is named. Waiting for the running writes keeps a
    // late save from putting a change back after the purge.
    co_await stopForPurge();
    co_await pendingStore->purge(std::move(userId));
}

void UserConfigStore::receive(std::optional<firestore::UserConfig> snapshot,
                              std::optional<domain::Instant> updatedAt) {
    if (!state_) {
        return;
    }
    const bool changed = state_->receive(std::move(snapshot), updatedAt);
    // Emitted for each snapshot taken in, while onChange is called only when receive reports a
    // change.
    Q_EMIT stateChanged();
    if (changed) {
        notifyChange();
    }
}

void UserConfigStore::setPalette(std::string palette,
                                 std::optional<domain::WorkspaceId> workspaceId) {
    if (!state_) {
        return;
    }
    // An edit travels as a whole configuration plus the path of the field it touched, here the
    // workspace's palette or the general one.
    std::string path = workspaceId ? rpc_contract::workspaceSurfacePalettePath(workspaceId->value)
                                   : std::string(rpc_contract::kDisplaySurfacePalettePath);
    commit(
        UserConfigLogic::settingPalette(std::move(palette), state_->effectiveConfig(), workspaceId),
        {std::move(path)});
}

void UserConfigStore::setAccent(firestore::UserConfigAccent accent,
                                std::optional<domain::WorkspaceId> workspaceId) {
    if (!state_) {
        return;
    }
    std::string path = workspaceId ? rpc_contract::workspaceAccentPath(workspaceId->value)
                                   : std::string(rpc_contract::kDisplayAccentPath);
    commit(
        UserConfigLogic::settingAccent(std::move(accent), state_->effectiveConfig(), workspaceId),
        {std::move(path)});
}

void UserConfigStore::setWorkspaceOverride(bool enabled, domain::WorkspaceId workspaceId) {
    if (!state_) {
        return;
    }
    commit(
        UserConfigLogic::settingWorkspaceOverride(enabled, state_->effectiveConfig(), workspaceId),
        {rpc_contract::workspaceDisplayPath(workspaceId.value)});
}

void UserConfigStore::setTaskRowDisplay(firestore::TaskRowDisplayConfig display) {
    if (!state_) {
        return;
    }
    commit(UserConfigLogic::settingTaskRowDisplay(std::move(display), state_->effectiveConfig()),
           {std::string(rpc_contract::kTaskRowDisplayPath)});
}

void UserConfigStore::setCompletedTaskVisibility(domain::CompletedTaskVisibility visibility) {
    if (!state_) {
        return;
    }
    commit(UserConfigLogic::settingCompletedTaskVisibility(visibility, state_->effectiveConfig()),
           {std::string(rpc_contract::kCompletedTaskVisibilityPath)});
}

// Commits the confirmation, then waits for its send and for those of later edits that take its
// place. The answer is true only if the final configuration still holds this instant and the last
// update succeeded.
QCoro::Task<bool> UserConfigStore::confirmAnnouncements(domain::Instant at) {
    if (!state_) {
        co_return false;
    }
    const firestore::UserConfig config = state_->effectiveConfig();
    const std::uint64_t generation = generation_;
    commit(UserConfigLogic::confirmingAnnouncements(at, config),
           {std::string(rpc_contract::kAnnouncementsConfirmedAtPath)});
    std::optional<std::string> tracked;
    if (state_->pending()) {
        tracked = state_->pending()->id;
    }
    QPointer<UserConfigStore> store(this);
    while (true) {
        // Read anew on each pass, since later edits extend the chain.
        const auto sending = store->sendTask_;
        if (sending) {
            co_await sending->value();
        }
        if (!store || store->generation_ != generation || !store->state_ ||
            store->state_->userId() != config.userId) {
            co_return false;
        }
        const auto& pending = store->state_->pending();
        // Nothing pending means the change was settled; the tracked id still pending means its
        // send ended without success. Another id means a newer edit took over: if A is tracked and
        // B is found, B is tracked and the loop waits once more.
        if (!pending || (tracked && *tracked == pending->id)) {
            break;
        }
        tracked = pending->id;
    }
    const auto effective = store->effectiveConfig();
    // The flag is an optional, so an outcome that is still open counts as not confirmed.
    co_return effective && effective->announcementsConfirmedAt == at &&
        store->lastUpdateSucceeded_ == true;
}

QCoro::Task<void> UserConfigStore::retryPending() {
    if (state_ && state_->pending()) {
        const PendingUserConfig pending = *state_->pending();
        // Does nothing when this attempt is already queued, in which case the method just waits
        // for the send under way.
        schedule(pending, generation_, RPCErrorNotificationPolicy::serverMessagesOnly);
    }
    const auto sending = sendTask_;
    if (sending) {
        co_await sending->value();
    }
}

void UserConfigStore::commit(firestore::UserConfig next, std::vector<std::string> updatedFields) {
    if (!state_) {
        return;
    }
    const auto pending =
        state_->change(std::move(next), createAttemptId_(), std::move(updatedFields));
    // Emitted by hand because state_ was altered in place, without passing through setState.
    Q_EMIT stateChanged();
    if (!pending) {
        return;
    }
    setLastUpdateSucceeded(std::nullopt);
    setLastUpdateNoticeHandled(false);
    // A listener may commit again from here. If that replaces the pending change, the schedule
    // call below drops this older one.
    notifyChange();
    schedule(*pending, generation_, RPCErrorNotificationPolicy::allFailures);
}

bool UserConfigStore::pendingIs(const PendingUserConfig& pending) const {
    return state_ && state_->pending() == pending;
}

void UserConfigStore::schedule(const PendingUserConfig& pending, std::uint64_t generation,
                               RPCErrorNotificationPolicy policy) {
    if (generation != generation_ || !pendingIs(pending)) {
        return;
    }
    // An id stays in the set until its send ends, so a retry cannot queue the same attempt twice.
    if (!scheduledAttemptIDs_.insert(pending.id).second) {
        return;
    }
    const QPointer<UserConfigStore> store(this);
    // Each write waits for the previous one, so saves and clears reach the pending store in the
    // order they were queued.
    const auto written = runtime::spawn([store, previous = persistenceTask_, pending, generation] {
        return persist(store, previous, PersistenceStep::save, pending, generation);
    });
    persistenceTask_ = written;
    // Waits for the previous send and for its own save. With edits A and B, send B starts its work
    // only after send A and save B have both ended.
    sendTask_ = runtime::spawn([store, previous = sendTask_, written, pending, generation,
                                policy](runtime::CancellationToken token) {
        return send(store, previous, written, pending, generation, policy, std::move(token));
    });
}

// Parameters are taken by value because the frame may resume after the lambda that started it is
// gone.
QCoro::Task<bool> UserConfigStore::persist(QPointer<UserConfigStore> store,
                                           std::optional<runtime::TaskHandle<bool>> previous,
                                           PersistenceStep step, PendingUserConfig pending,
                                           std::uint64_t generation) {
    if (previous) {
        co_await previous->value();
    }
    // A save is dropped once its change is no longer pending, so an outdated edit is not written;
    // a clear goes ahead regardless.
    if (!store || store->generation_ != generation ||
        (step == PersistenceStep::save && !store->pendingIs(pending))) {
        co_return false;
    }
    const auto pendingStore = store->pendingStore_;
    try {
        if (step == PersistenceStep::save) {
            co_await pendingStore->save(std::move(pending));
        } else {
            co_await pendingStore->clear(std::move(pending));
        }
    } catch (...) {
        // Failures become a result, so an exception does not travel down the chain to the tasks
        // that await this one.
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> UserConfigStore::send(QPointer<UserConfigStore> store,
                                        std::optional<runtime::TaskHandle<void>> previous,
                                        runtime::TaskHandle<bool> written,
                                        PendingUserConfig pending, std::uint64_t generation,
                                        RPCErrorNotificationPolicy policy,
                                        runtime::CancellationToken token) {
    if (previous) {
        co_await previous->value();
    }
    const bool wasWritten = co_await written.value();
    // Copied before pending is moved into deliver.
    const std::string attemptId = pending.id;
    co_await deliver(store, wasWritten, std::move(pending), generation, policy, token);
    // Under another generation the set belongs to the new session, which may have queued the same
    // id after loading it, so it is left alone.
    if (store && store->generation_ == generation) {
        store->scheduledAttemptIDs_.erase(attemptId);
    }
}

QCoro::Task<void> UserConfigStore::deliver(QPointer<UserConfigStore> store, bool written,
                                           PendingUserConfig pending, std::uint64_t generation,
                                           RPCErrorNotificationPolicy policy,
                                           runtime::CancellationToken token) {
    // An edit replaced while it waited is not sent: if B has taken the place of A, A leaves here
    // and B goes out in its own turn.
    if (!store || store->generation_ != generation || token.isCancelled() ||
        !store->pendingIs(pending)) {
        co_return;
    }
    SupportRequestDiagnosticsSource* const diagnostics = store->supportDiagnosticsSource_;
    const domain::UserId userId = pending.config.userId;
    // Does not ask whether the change is still pending, so an edit made during the call does not
    // discard the answer to this one.
    const auto current = [&] {
        return store && store->generation_ == generation && !token.isCancelled();
    };
    // A change that could not be saved is not sent. It stays pending in the state, so retryPending
    // can queue it again.
    if (!written) {
        store->setLastUpdateSucceeded(false);
        co_await diagnostics->recordUserConfigPush(userId, false);
        co_return;
    }
    const auto client = store->client_;
    const runtime::CallContext context{.cancellation = token, .notificationPolicy = policy};
    const app_logic::UserConfigUpdateResult result =
        co_await client->update(pending.config, pending.updatedFields, context);
    if (!current()) {
        co_return;
    }
    store->setLastUpdateNoticeHandled(result ==
                                      app_logic::UserConfigUpdateResult::failedWithNotice());
    const auto* value = result.updatedValue();
    // An answer counts as success only when it carries a valid configuration of the same user.
    if (value == nullptr || value->config.userId != userId ||
        !UserConfigLogic::isValid(value->config)) {
        store->setLastUpdateSucceeded(false);
        co_await diagnostics->recordUserConfigPush(userId, false);
        co_return;
    }
    co_await diagnostics->recordUserConfigPush(userId, true);
    if (!current()) {
        co_return;
    }
    // Joins the write chain behind any save queued during the call, and becomes the task that
    // later saves wait for.
    const auto cleared =
        runtime::spawn([store, previous = store->persistenceTask_, pending, generation] {
            return persist(store, previous, PersistenceStep::clear, pending, generation);
        });
    store->persistenceTask_ = cleared;
    const bool wasCleared = co_await cleared.value();
    if (!store || store->generation_ != generation) {
        co_return;
    }
    if (wasCleared) {
        // state_ is set here: it was when this delivery began, and only stop empties it, which
        // also raises the generation.
        const bool changed = store->state_->confirm(pending, result);
        Q_EMIT store->stateChanged();
        if (changed) {
            store->setLastUpdateSucceeded(true);
            store->notifyChange();
        }
        co_return;
    }
    // The server took the change but the stored copy remains, so it is reported as failed and
    // stays pending for another attempt.
    store->setLastUpdateSucceeded(false);
    co_await diagnostics->recordUserConfigPush(userId, false);
}

void UserConfigStore::setState(std::optional<app_logic::UserConfigSyncState> state) {
    runtime::assignIfChanged(state_, std::move(state), [this] { Q_EMIT stateChanged(); });
}

void UserConfigStore::setLastUpdateSucceeded(std::optional<bool> succeeded) {
    runtime::assignIfChanged(lastUpdateSucceeded_, succeeded,
                             [this] { Q_EMIT lastUpdateSucceededChanged(); });
}

void UserConfigStore::setLastUpdateNoticeHandled(bool handled) {
    runtime::assignIfChanged(lastUpdateNoticeHandled_, handled,
                             [this] { Q_EMIT lastUpdateNoticeHandledChanged(); });
}

}  // namespace quorla::app_composition
