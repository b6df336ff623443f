pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The editors' toggle chip: a capsule at the size of its padded text inside a touch area of at
// least 44 by 44, all of which takes taps. A label that does not wrap keeps its one-line width; a
// wrapping one breaks into lines within the width the chip is given.
UIButton {
    id: root

    required property string label
    required property bool selected
    required property bool wrapsLabel
    required property string identifier

    readonly property real capsuleInsetX: Env.theme.spacing.small
    readonly property real capsuleInsetY: Env.theme.spacing.xsmall

    objectName: root.identifier
    implicitWidth: Math.max(44, text.implicitWidth + 2 * root.capsuleInsetX)
    implicitHeight: Math.max(44, text.height + 2 * root.capsuleInsetY)
    opacity: root.enabled ? 1 : 0.52
    hoverEnabled: false
    padding: 0

    // A toggle: screen readers hear whether it is on. Enter turns it over as Space does.
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.selected: root.selected
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: null
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: text.width + 2 * root.capsuleInsetX
            height: text.height + 2 * root.capsuleInsetY
            radius: Math.min(width, height) / 2
            color: Env.theme.color(root.selected ? "accent.subtle" : "surface.muted")
            // The capsule is drawing only; the button carries the name.
            Accessible.ignored: true
        }

        Text {
            id: text

            anchors.centerIn: parent
            width: root.wrapsLabel ? Math.min(implicitWidth, root.width - 2 * root.capsuleInsetX)
                                   : implicitWidth
            text: root.label
            textFormat: Text.PlainText
            wrapMode: root.wrapsLabel ? Text.Wrap : Text.NoWrap
            horizontalAlignment: Text.AlignHCenter
            font: Env.theme.fonts.body
            color: Env.theme.color(root.selected ? "accent.default" : "text.secondary")
            Accessible.ignored: true
        }
    }
}
