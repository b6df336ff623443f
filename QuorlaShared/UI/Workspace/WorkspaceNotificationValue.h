// Whether the notifications of a kind are on, as the notification settings' owner answers now.
#pragma once

#include <functional>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "AppLogic/Notifications/WorkspaceNotificationKind.h"

namespace quorla::ui {

// The owner hands a new one whenever its answers change. The default one answers false.
class WorkspaceNotificationValue {
    Q_GADGET
    QML_VALUE_TYPE(workspaceNotificationValue)

public:
    using Read = std::function<bool(app_logic::WorkspaceNotificationKind)>;

    WorkspaceNotificationValue() = default;
    explicit WorkspaceNotificationValue(Read read) : read_(std::move(read)) {}

    [[nodiscard]] bool operator()(app_logic::WorkspaceNotificationKind kind) const {
        return read_ && read_(kind);
    }
    // `kind` a kind's raw value; false for any other text.
    Q_INVOKABLE bool isOn(const QString& kind) const;

private:
    Read read_;
};

}  // namespace quorla::ui
