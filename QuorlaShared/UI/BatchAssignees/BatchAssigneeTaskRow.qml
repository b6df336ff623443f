pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// A task of the batch assignee sheet, as a whole-row button: its title, the avatars of the
// members it lists in member order and a chevron. Screen readers hear the title and, as its
// value, the names of those members. `rowID` and `values` are a row of the screen's `taskRows`.
UIButton {
    id: root

    required property int index
    required property string rowID
    required property var values
    property bool lastRow: false

    objectName: Identifiers.batchAssigneesTask(root.rowID)
    implicitWidth: formRow.implicitWidth
    implicitHeight: formRow.implicitHeight
    padding: 0
    Accessible.role: Accessible.Button
    Accessible.name: root.values.title
    Accessible.description: root.values.accessibilityValue

    // Clear at rest: the section's rounded surface shows through.
    background: Rectangle {
        color: root.down ? root.Env.theme.surface.pressed : "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: root.Env.theme.border.focus
    }
    contentItem: Item {}

    UIFormRow {
        id: formRow

        anchors.fill: parent
        showsSeparator: !root.lastRow
        contentImplicitWidth: line.implicitWidth
        contentImplicitHeight: line.implicitHeight

        RowLayout {
            id: line

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: root.Env.theme.spacing.small

            Text {
                objectName: root.objectName + "-title"
                Layout.fillWidth: true
                text: root.values.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.body
                color: root.Env.theme.text.primary
                Accessible.ignored: true
            }

            Repeater {
                model: root.values.assignees

                TaskListAvatarView {
                    required property string rowID
                    required property var values

                    avatar: values.avatar
                    accessibilityIdentifier: Identifiers.batchAssigneesAvatar(root.rowID, rowID)
                }
            }

            Image {
                objectName: root.objectName + "-chevron"
                Layout.preferredWidth: 10
                Layout.preferredHeight: 14
                sourceSize: Qt.size(20, 28)
                fillMode: Image.PreserveAspectFit
                // It points to the trailing edge.
                mirror: root.LayoutMirroring.enabled
                source: UIImages.tinted("chevron.right", root.Env.theme.text.secondary)
                // Decoration: the row is the button.
                Accessible.ignored: true
            }
        }
    }
}
