pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// One of the composer's option chips: a clear button over the whole chip (at least 44 high), so
// the chip only shows the choice and the button takes the click and carries the chip's name
// (`label`) and value for screen readers. The chip grows and shrinks to a new title on the
// composer's spring, at once under reduce motion, and the row follows.
UIButton {
    id: root

    required property string title
    required property string symbol
    property bool chipSelected: false
    property var avatar: undefined
    property var maxTextWidth: undefined
    required property string label
    property string value: ""

    padding: 0
    // A click leaves the keyboard where it is: with the composer's input.
    focusPolicy: Qt.TabFocus
    // What the chip takes besides its title when it shows its symbol.
    readonly property alias symbolChromeWidth: chip.symbolChromeWidth

    implicitWidth: chip.implicitWidth
    implicitHeight: chip.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.description: root.value

    background: Item {
        TaskInputChip {
            id: chip

            anchors.fill: parent
            title: root.title
            icon: root.symbol
            selected: root.chipSelected
            avatar: root.avatar
            maxTextWidth: root.maxTextWidth
            animatesWidth: true
            Accessible.ignored: true
        }

        Rectangle {
            anchors.centerIn: parent
            width: chip.implicitWidth + 4
            height: chip.capsuleHeight + 4
            radius: height / 2
            visible: root.visualFocus
            color: "transparent"
            border.width: 2
            border.color: Env.theme.border.focus
        }
    }

    contentItem: Item {}
}
