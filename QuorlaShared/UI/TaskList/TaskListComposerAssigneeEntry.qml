pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// One entry of the composer's assignee picker: the symbol (none when `symbol` is empty) and the
// text, leading-aligned across the full width; the whole row, at least 44 high, takes the click.
UIButton {
    id: root

    property string symbol: ""
    property color tint: Env.theme.text.primary

    padding: 0
    focusPolicy: Qt.StrongFocus
    implicitWidth: label.implicitWidth + (root.symbol.length > 0 ? 20 + content.spacing : 0)
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, content.implicitHeight)
    Accessible.role: Accessible.Button
    Accessible.name: root.text

    background: Rectangle {
        radius: Env.theme.radius.control
        color: root.down ? Env.theme.surface.pressed
                         : root.hovered ? Env.theme.surface.muted : "transparent"
        border.width: root.visualFocus ? 2 : 0
        border.color: Env.theme.border.focus
    }

    contentItem: Item {
        Row {
            id: content

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Env.theme.spacing.small

            Image {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.symbol.length > 0
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                fillMode: Image.PreserveAspectFit
                source: root.symbol.length > 0 ? UIImages.tinted(root.symbol, root.tint) : ""
                Accessible.ignored: true
            }

            Text {
                id: label

                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (root.symbol.length > 0 ? 20 + content.spacing : 0)
                text: root.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                font: Env.theme.fonts.body
                color: root.symbol.length > 0 ? Env.theme.text.primary : root.tint
                Accessible.ignored: true
            }
        }
    }
}
