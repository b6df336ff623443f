pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T

// The character palette this platform lacks: every recommended emoji in a grid whose cells are
// made as they scroll into view, drawn with Noto Color Emoji. It never takes the focus, so the
// picker's hidden field keeps it; `picked` hands over the chosen emoji.
Popup {
    id: root

    required property var emoji

    signal picked(string emoji)

    function pick(emoji) {
        root.picked(emoji);
    }

    parent: T.Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: Math.min(parent ? parent.width : 360, 360)
    height: Math.min(parent ? parent.height : 320, 320)
    focus: false
    modal: false
    closePolicy: Popup.NoAutoClose
    padding: 8

    contentItem: GridView {
        id: grid

        objectName: "emoji-palette-grid"
        clip: true
        cellWidth: 40
        cellHeight: 40
        model: root.emoji
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: ScrollBar {}

        delegate: Text {
            required property string modelData

            width: grid.cellWidth
            height: grid.cellHeight
            text: modelData
            textFormat: Text.PlainText
            font.family: "Noto Color Emoji"
            font.pixelSize: 26
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.Button
            Accessible.name: modelData

            MouseArea {
                anchors.fill: parent
                onClicked: root.pick(parent.modelData)
            }
        }
    }
}
