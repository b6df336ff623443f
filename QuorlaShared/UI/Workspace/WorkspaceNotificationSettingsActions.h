// What the workspace notification settings screen asks of its owner, as callbacks the owner fills.
#pragma once

#include <functional>
#include <utility>

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include "AppLogic/Notifications/WorkspaceNotificationKind.h"
#include "UI/TaskDetail/ScreenCallback.h"

namespace quorla::ui {

// Main thread only. An empty callback does nothing; an empty `refreshPermission` reads nothing.
struct WorkspaceNotificationSettingsActions {
    Q_GADGET
    QML_VALUE_TYPE(workspaceNotificationSettingsActions)

public:
    // The user switched a kind on (true) or off.
    ScreenCallback<app_logic::WorkspaceNotificationKind, bool> onChange;
    // Opens the desktop's notification settings for the application.
    ScreenCallback<> onOpenSettings;
    // Reads the desktop's permission again; the owner updates the guidance from it. May throw.
    std::function<QCoro::Task<void>()> refreshPermission;

    WorkspaceNotificationSettingsActions() = default;
    WorkspaceNotificationSettingsActions(
        ScreenCallback<app_logic::WorkspaceNotificationKind, bool> onChange,
        ScreenCallback<> onOpenSettings, std::function<QCoro::Task<void>()> refreshPermission)
        : onChange(std::move(onChange)),
          onOpenSettings(std::move(onOpenSettings)),
          refreshPermission(std::move(refreshPermission)) {}

    // `kind` a kind's raw value; any other text calls nothing.
    Q_INVOKABLE void change(const QString& kind, bool value) const;
    Q_INVOKABLE void openSettings() const { onOpenSettings(); }
};

}  // namespace quorla::ui
