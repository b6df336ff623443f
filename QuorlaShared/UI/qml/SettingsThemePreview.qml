pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorla.UI

// A picture of the task list in the theme in force: two tabs, an open and a completed row and the
// composer with its sample text. Nothing in it reacts: a blocker above takes every press and
// hover, and the components keep their enabled look. Read out as one static text.
Item {
    id: root

    readonly property SettingsThemePreviewModel model: SettingsThemePreviewModel {
        locale: root.Env.appLocale
    }

    implicitWidth: stack.implicitWidth + 2 * Env.theme.spacing.large
    implicitHeight: stack.implicitHeight

    ColumnLayout {
        id: stack

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Env.theme.spacing.large
        anchors.rightMargin: Env.theme.spacing.large
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Env.theme.spacing.small
            Layout.bottomMargin: Env.theme.spacing.small
            spacing: Env.theme.spacing.small

            TaskListTabLayout {
                TaskListTabLabel {
                    objectName: "theme-preview-tab-work"
                    title: root.model.workList
                    selected: true
                }
            }
            TaskListTabLayout {
                TaskListTabLabel {
                    title: root.model.personalList
                }
            }
            Item {
                Layout.fillWidth: true
            }
        }

        TaskListRowView {
            Layout.fillWidth: true
            row: root.model.openRow
            accessibilityIdentifier: "theme-preview-open"
        }

        TaskListRowView {
            Layout.fillWidth: true
            row: root.model.completedRow
            accessibilityIdentifier: "theme-preview-completed"
        }

        TaskListComposerView {
            Layout.fillWidth: true
            Layout.topMargin: Env.theme.spacing.small
            Layout.bottomMargin: Env.theme.spacing.small
            model: root.model.composer
        }
    }

    // Above everything: takes presses and hovers so that nothing below sees them.
    MouseArea {
        objectName: "app-shell-settings-theme-preview"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        Accessible.role: Accessible.StaticText
        Accessible.name: root.model.accessibleName
    }
}
