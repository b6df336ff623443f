import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// A whole-row text button of a form section, its label in the accent text colour (the secondary
// one while disabled), leading-aligned in the row's inset.
UIButton {
    id: root

    Layout.fillWidth: true
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    font: Env.theme.fonts.body
    Accessible.role: Accessible.Button
    Accessible.name: root.text

    background: Rectangle {
        color: root.down ? root.Env.theme.surface.pressed : "transparent"
        radius: root.Env.theme.radius.surface
        border.width: root.visualFocus ? 2 : 0
        border.color: root.Env.theme.border.focus
    }
    contentItem: Item {}

    UIFormRow {
        id: row

        anchors.fill: parent
        showsSeparator: false
        contentImplicitHeight: label.implicitHeight

        Text {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.font
            color: root.enabled ? root.Env.theme.text.accent : root.Env.theme.text.secondary
        }
    }
}
