// The notification toggles of one workspace membership: the synchronized settings with the user's
// changes laid over them until the server's settings show them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include "AppLogic/Notifications/WorkspaceNotificationSetting.h"
#include "Domain/Workspace/Membership.h"
#include "Runtime/TaskHandle.h"
#include "SyncContract/SyncIdentifiers.h"

namespace quorla::app_composition {

// Main thread only; one per membership on screen. Each change is sent at once through `update`,
// one after another per setting and independently across settings; a failure is counted in
// `failureRevision` and shows the synchronized value again. Nothing is thrown.
class WorkspaceNotificationSettingsStore final : public QObject {
    Q_OBJECT

public:
    // Sends one setting's new value under the change's operation id; may throw.
    using Update = std::function<QCoro::Task<void>(app_logic::WorkspaceNotificationSetting setting,
                                                   bool value, sync::LocalOperationId operationID)>;
    using OperationID = std::function<sync::LocalOperationId()>;

    WorkspaceNotificationSettingsStore(domain::MembershipNotificationSettings settings,
                                       OperationID operationID, Update update,
                                       QObject* parent = nullptr);

    // Notifies `synchronizedChanged` on a change.
    [[nodiscard]] const domain::MembershipNotificationSettings& synchronized() const {
        return synchronized_;
    }
    // Failed updates since the store was made; notifies `failureRevisionChanged`.
    [[nodiscard]] std::int64_t failureRevision() const { return failureRevision_; }

    // What the toggle shows: the user's pending choice, else the synchronized value. Notified by
    // `pendingChanged` and `synchronizedChanged`.
    [[nodiscard]] bool value(const app_logic::WorkspaceNotificationSetting& setting) const;

    // Sends `value` for `setting`, after the setting's earlier update; none when the toggle shows
    // that value already. The task never fails.
    std::optional<runtime::TaskHandle<>> change(app_logic::WorkspaceNotificationSetting setting,
                                                bool value);

    // Takes in the synchronized settings and drops the choices they now show, or that a success
    // saw overtaken by another value.
    void receive(domain::MembershipNotificationSettings settings);

Q_SIGNALS:
    void synchronizedChanged();
    void failureRevisionChanged();
    // On every write of the pending choices, changed or not.
    void pendingChanged();

private:
    struct Pending {
        std::int64_t revision = 0;
        bool value = false;
        // Set by a success that the synchronized settings did not show yet: their value then.
        std::optional<bool> synchronizedAtSuccess;
    };

    static QCoro::Task<void> runUpdate(QPointer<WorkspaceNotificationSettingsStore> store,
                                       app_logic::WorkspaceNotificationSetting setting, bool value,
                                       sync::LocalOperationId operationID, std::int64_t revision,
                                       std::optional<runtime::TaskHandle<>> previous);
    void finishUpdate(const app_logic::WorkspaceNotificationSetting& setting, bool value,
                      std::int64_t revision, bool succeeded);

    domain::MembershipNotificationSettings synchronized_;
    std::int64_t failureRevision_ = 0;
    std::unordered_map<app_logic::WorkspaceNotificationSetting, Pending> pending_;
    std::unordered_map<app_logic::WorkspaceNotificationSetting, runtime::TaskHandle<>> requests_;
    std::int64_t revision_ = 0;
    Update update_;
    OperationID operationID_;
};

}  // namespace quorla::app_composition
