import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// One emoji candidate: the emoji centred in a circle of `side`, subtly accented and ringed in the
// accent while selected. Named by the candidate's own identifier.
UIButton {
    id: root

    required property real side
    required property string candidate
    required property bool selected

    objectName: Identifiers.workspaceProfileEmojiOption(root.candidate)
    implicitWidth: root.side
    implicitHeight: root.side
    text: root.candidate
    font: Env.theme.fonts.body
    Accessible.role: Accessible.Button
    Accessible.name: root.candidate
    Accessible.selectable: true
    Accessible.selected: root.selected

    contentItem: Text {
        text: root.candidate
        textFormat: Text.PlainText
        font: root.font
        color: Env.theme.text.primary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        radius: width / 2
        antialiasing: true
        color: root.selected ? Env.theme.accent.subtle : Env.theme.surface.muted
        border.width: 1
        border.color: root.selected ? Env.theme.accent.default : Env.theme.border.default
    }
}
