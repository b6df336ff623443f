pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The bar that replaces the composer while rows are being selected: how many are selected, then
// at the trailing edge the assignees button (for the selected tasks: disabled while none is
// selected or they are being saved) and the exit button (disabled while saving), all in the
// accent tint. It draws no background; the screen places it.
//
//     TaskListScreenView { selectionBar: Component { TaskListSelectionBar { model: ... } } }
Item {
    id: root

    required property TaskListScreenModel model

    implicitHeight: row.implicitHeight + 2 * Env.theme.spacing.small

    RowLayout {
        id: row

        x: Env.theme.spacing.large
        y: Env.theme.spacing.small
        width: parent.width - 2 * Env.theme.spacing.large
        spacing: Env.theme.spacing.large

        Text {
            objectName: "app-shell-task-list-screen-selection-count"
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            text: TaskListMenuTexts.selectionCount(root.Env.appLocale, root.model.selectedCount)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            font: Env.theme.fonts.body
            color: Env.theme.text.secondary
        }

        UIButton {
            id: assignees

            objectName: "app-shell-task-list-screen-selection-assignees"
            enabled: root.model.selectedCount > 0 && !root.model.selectionSaving
            implicitWidth: assigneesLabel.implicitWidth + 2 * Env.theme.spacing.small
            implicitHeight: Math.max(UIMetrics.minimumInteractiveSize,
                                     assigneesLabel.implicitHeight)
            focusPolicy: Qt.StrongFocus
            opacity: assignees.enabled ? (assignees.pressed ? 0.6 : 1) : UIMetrics.disabledOpacity
            Accessible.role: Accessible.Button
            Accessible.name: assigneesText.text

            onClicked: root.model.chooseSelectionAssignees()

            background: Rectangle {
                color: "transparent"
                radius: Env.theme.radius.control
                visible: assignees.visualFocus
                border.width: 2
                border.color: Env.theme.border.focus
            }

            contentItem: Item {
                RowLayout {
                    id: assigneesLabel

                    anchors.centerIn: parent
                    spacing: Env.theme.spacing.xsmall

                    Image {
                        Layout.preferredWidth: 17
                        Layout.preferredHeight: 17
                        sourceSize: Qt.size(34, 34)
                        fillMode: Image.PreserveAspectFit
                        source: UIImages.tinted("person", Env.theme.accent.default)
                        Accessible.ignored: true
                    }

                    Text {
                        id: assigneesText

                        text: TaskListMenuTexts.selectionAssignees(root.Env.appLocale)
                        textFormat: Text.PlainText
                        font: Env.theme.fonts.body
                        color: Env.theme.accent.default
                    }
                }
            }
        }

        UIIconButton {
            objectName: "app-shell-task-list-screen-selection-exit"
            symbol: "xmark"
            tint: Env.theme.accent.default
            text: TaskListMenuTexts.selectionEnd(root.Env.appLocale)
            enabled: !root.model.selectionSaving

            onClicked: root.model.endSelection()
        }
    }
}
