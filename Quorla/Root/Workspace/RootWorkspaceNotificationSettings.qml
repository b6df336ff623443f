import QtQuick
import Quorla.UI
import Quorla.App

// The workspace's notification settings over their host: the screen while the host holds a
// store for the signed-in user's membership, nothing otherwise.
Item {
    id: root

    required property RootWorkspaceNotificationSettingsHost host

    objectName: "app-shell-workspace-notifications-host"

    Loader {
        anchors.fill: parent
        active: root.host.shown && root.host.binding !== null
        sourceComponent: WorkspaceNotificationSettingsScreen {
            notificationsEnabled: root.host.binding.enabled
            personal: root.host.personal
            showsPermissionGuidance: root.host.showsPermissionGuidance
            value: root.host.binding.value
            actions: root.host.actions
            onNotificationsEnabledWritten: enabled => root.host.binding.writeEnabled(enabled)
        }
    }

    Component.onCompleted: root.host.appeared()
    Component.onDestruction: root.host.disappeared()
}
