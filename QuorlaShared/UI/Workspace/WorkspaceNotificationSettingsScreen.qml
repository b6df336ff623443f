pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// Which push notifications the user gets from one workspace: the workspace's switch, one switch
// per kind (only reminders for a personal workspace), and, while the desktop's permission is off,
// the guidance with a way to its settings. The screen keeps nothing: every switch shows the
// owner's value (`notificationsEnabled`, `value`) and a flip only reports, the master switch
// through `notificationsEnabledWritten` (the Item's own `enabled` is Qt Quick's), a kind through
// `actions.onChange`. The permission is read again through `actions.refreshPermission` each time
// the screen comes into view and each time the application becomes active again.
Item {
    id: root

    required property bool notificationsEnabled
    required property bool personal
    required property bool showsPermissionGuidance
    required property workspaceNotificationValue value
    required property workspaceNotificationSettingsActions actions

    signal notificationsEnabledWritten(bool enabled)

    readonly property var texts: screenModel.texts(root.Env.appLocale)
    readonly property string title: root.texts.title

    Accessible.role: Accessible.Grouping
    Accessible.name: root.title

    WorkspaceNotificationSettingsScreenModel {
        id: screenModel

        actions: root.actions
        scenePhase: root.Env.scenePhase
        shown: shownProbe.shown
    }

    ShownInWindow {
        id: shownProbe
    }

    // A switch row whose label is a title over an optional description, clear of the switch.
    component SwitchRow: SettingsFormRow {
        id: row

        property alias identifier: toggle.objectName
        property string title
        property string description
        property alias checked: toggle.checked
        property alias switchEnabled: toggle.enabled

        signal toggled(bool on)

        Layout.fillWidth: true

        UIToggle {
            id: toggle

            width: parent.width
            leftPadding: 0
            rightPadding: 0
            text: row.title
            Accessible.description: row.description
            onToggled: row.toggled(toggle.checked)

            contentItem: ColumnLayout {
                spacing: root.Env.theme.spacing.small

                SwitchText {
                    toggle: toggle
                    text: row.title
                    font: root.Env.theme.fonts.body
                    color: root.Env.theme.text.primary
                }

                SwitchText {
                    toggle: toggle
                    visible: row.description.length > 0
                    text: row.description
                    font: root.Env.theme.fonts.meta
                    color: root.Env.theme.text.secondary
                }
            }
        }
    }

    // A line of a switch's label, kept clear of the switch; right to left the layout mirrors the
    // margin with the switch.
    component SwitchText: Text {
        required property Switch toggle

        Layout.fillWidth: true
        Layout.rightMargin: toggle.indicator.width + toggle.spacing
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    WorkspaceFormStyle {
        objectName: Identifiers.iosOnly.workspaceNotificationsScreen
        anchors.fill: parent

        ScreenHeading {
            Layout.fillWidth: true
            text: root.title
        }

        UIFormSection {
            visible: root.showsPermissionGuidance

            SettingsFormRow {
                Layout.fillWidth: true

                Text {
                    objectName: Identifiers.iosOnly.workspaceNotificationsPermissionMessage
                    width: parent.width
                    text: root.texts.permissionMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: root.Env.theme.fonts.body
                    color: root.Env.theme.text.primary
                }
            }

            SettingsButtonRow {
                objectName: Identifiers.iosOnly.workspaceNotificationsOpenSettings
                Layout.fillWidth: true
                showsSeparator: false
                text: root.texts.openSettings
                labelColor: root.Env.theme.accent["default"]
                onClicked: root.actions.openSettings()
            }
        }

        UIFormSection {
            header: root.texts.accountScope

            SwitchRow {
                id: masterRow

                identifier: Identifiers.iosOnly.workspaceNotificationsEnabled
                showsSeparator: false
                title: root.texts.enabledLabel
                checked: root.notificationsEnabled
                // The owner's answer shows: the binding comes back after each flip.
                onToggled: on => {
                    root.notificationsEnabledWritten(on);
                    masterRow.checked = Qt.binding(() => root.notificationsEnabled);
                }
            }
        }

        UIFormSection {
            header: root.texts.typesHeading

            Repeater {
                id: kinds

                model: screenModel.kindRows(root.personal, root.Env.appLocale)

                SwitchRow {
                    id: kindRow

                    required property var modelData
                    required property int index

                    identifier: kindRow.modelData.identifier
                    showsSeparator: kindRow.index < kinds.count - 1
                    title: kindRow.modelData.label
                    description: kindRow.modelData.description
                    checked: root.value.isOn(kindRow.modelData.kind)
                    switchEnabled: root.notificationsEnabled
                    onToggled: on => {
                        root.actions.change(kindRow.modelData.kind, on);
                        kindRow.checked = Qt.binding(() => root.value.isOn(
                                                         kindRow.modelData.kind));
                    }
                }
            }
        }
    }
}
