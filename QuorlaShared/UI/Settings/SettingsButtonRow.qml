pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// A settings row that acts where it is: its label in `labelColor` (the error colour for a
// destructive one), and whatever `accessory` holds at the trailing edge (a progress indicator).
// The whole row takes the click.
UIButton {
    id: root

    property color labelColor: Env.theme.text.primary
    property alias showsSeparator: formRow.showsSeparator
    default property alias accessory: accessorySlot.data

    implicitWidth: formRow.implicitWidth
    implicitHeight: formRow.implicitHeight
    opacity: root.enabled ? 1 : UIMetrics.disabledOpacity
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    background: null
    contentItem: Item {}

    SettingsFormRow {
        id: formRow

        anchors.fill: parent
        contentImplicitWidth: layout.implicitWidth
        contentImplicitHeight: layout.implicitHeight

        RowLayout {
            id: layout

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Env.theme.spacing.small

            Text {
                Layout.fillWidth: true
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: Env.theme.fonts.body
                color: root.labelColor
                opacity: root.pressed ? 0.6 : 1
            }

            Item {
                id: accessorySlot

                Layout.preferredWidth: childrenRect.width
                Layout.preferredHeight: childrenRect.height
                visible: children.length > 0
            }
        }
    }

    // Over the row's own surface.
    UIFocusRing {
        anchors.fill: parent
        anchors.margins: 2
        shown: root.visualFocus
    }
}
