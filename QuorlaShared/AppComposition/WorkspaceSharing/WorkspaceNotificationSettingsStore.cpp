/*
 * Lays the user's notification choices over the synchronized settings and sends each one to the
 * server. change() records a pending choice under a new revision and spawns runUpdate(), which
 * waits for the setting's previous task, calls the update and hands the outcome to finishUpdate().
 * A choice leaves pending_ either there or in receive(), once newer settings show it. The revision
 * ties an outcome to the choice it belongs to, so an earlier update cannot settle a later choice.
 */
#include "AppComposition/WorkspaceSharing/WorkspaceNotificationSettingsStore.h"

#include <exception>
#include <utility>

#include "Runtime/Observation.h"

namespace quorla::app_composition {

using app_logic::WorkspaceNotificationSetting;

WorkspaceNotificationSettingsStore::WorkspaceNotificationSettingsStore(
    domain::MembershipNotificationSettings settings, OperationID operationID, Update update,
    QObject* parent)
    : QObject(parent),
      synchronized_(std::move(settings)),
      update_(std::move(update)),
      operationID_(std::move(operationID)) {}

bool WorkspaceNotificationSettingsStore::value(const WorkspaceNotificationSetting& setting) const {
    if (const auto found = pending_.find(setting); found != pending_.end()) {
        return found->second.value;
    }
    return setting.value(synchronized_);
}

std::optional<runtime::TaskHandle<>> WorkspaceNotificationSettingsStore::change(
    WorkspaceNotificationSetting setting, bool value) {
    // Compared with what the toggle shows, not with the synchronized value: with false
    // synchronized and true pending, switching back to false is still sent.
    if (value == this->value(setting)) {
        return std::nullopt;
    }
    const std::int64_t revision = ++revision_;
    auto operationID = operationID_();
    // Replaces an earlier choice for the setting together with its success mark; the new revision
    // makes the earlier update's outcome miss this entry.
    pending_[setting] = Pending{.revision = revision, .value = value, .synchronizedAtSuccess = {}};
    Q_EMIT pendingChanged();
    std::optional<runtime::TaskHandle<>> previous;
    if (const auto found = requests_.find(setting); found != requests_.end()) {
        // Taken before the new task replaces it in requests_, so that each task waits for the one
        // before it and the updates of a setting arrive in order.
        previous = found->second;
    }
    auto task = runtime::spawn(
        [store = QPointer(this), setting, value, operationID = std::move(operationID), revision,
         previous] { return runUpdate(store, setting, value, operationID, revision, previous); });
    requests_.insert_or_assign(setting, task);
    return task;
}

void WorkspaceNotificationSettingsStore::receive(domain::MembershipNotificationSettings settings) {
    runtime::assignIfChanged(synchronized_, std::move(settings),
                             [this] { Q_EMIT synchronizedChanged(); });
    // A choice without a success mark stays even if the settings already show it, since its update
    // has yet to finish. With false synchronized and true sent successfully, the mark is false:
    // settings still saying false keep the choice, settings saying true drop it.
    std::erase_if(pending_, [this](const auto& entry) {
        const auto& [setting, pending] = entry;
        if (!pending.synchronizedAtSuccess) {
            return false;
        }
        const bool current = setting.value(synchronized_);
        return current == pending.value || current != *pending.synchronizedAtSuccess;
    });
    Q_EMIT pendingChanged();
}

QCoro::Task<void> WorkspaceNotificationSettingsStore::runUpdate(
    QPointer<WorkspaceNotificationSettingsStore> store, WorkspaceNotificationSetting setting,
    bool value, sync::LocalOperationId operationID, std::int64_t revision,
    std::optional<runtime::TaskHandle<>> previous) {
    if (previous) {
        // A failed earlier update does not stop this one, because its exception was caught inside
        // its own runUpdate().
        co_await previous->value();
    }
    if (!store) {
        co_return;
    }
    // A copy: the store may go while the call runs.
    const auto update = store->update_;
    bool succeeded = true;
    try {
        co_await update(setting, value, std::move(operationID));
    } catch (...) {
        succeeded = false;
    }
    if (store) {
        store->finishUpdate(setting, value, revision, succeeded);
    }
}

void WorkspaceNotificationSettingsStore::finishUpdate(const WorkspaceNotificationSetting& setting,
                                                      bool value, std::int64_t revision,
                                                      bool succeeded) {
    if (!succeeded) {
        // Counted before the revision check, so the failure of an update that a later choice has
        // replaced still shows in the counter.
        ++failureRevision_;
        Q_EMIT failureRevisionChanged();
    }
    // Looked up after the signal above, whose slots may have changed pending_.
    const auto entry = pending_.find(setting);
    if (entry == pending_.end() || entry->second.revision != revision) {
        return;
    }
    const bool synchronizedValue = setting.value(synchronized_);
    // A failure drops the choice, so the toggle falls back to the synchronized value. A success
    // not yet visible in the settings keeps it, marked for receive(), so the toggle does not flip
    // back in between.
    if (!succeeded || synchronizedValue == value) {
        pending_.erase(entry);
    } else {
        entry->second.synchronizedAtSuccess = synchronizedValue;
    }
    Q_EMIT pendingChanged();
}

}  // namespace quorla::app_composition
