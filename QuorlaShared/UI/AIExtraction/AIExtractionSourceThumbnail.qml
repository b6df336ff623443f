import QtQuick
import Quorla.UI

// The first of `images` (JPEG bytes) fitted on a rounded card as large as the thumbnail is made;
// from two images on, a second card turned 7° behind it and the count in a badge at the bottom
// trailing corner. Parts are named after the thumbnail: "-back-card", "-picture", "-badge".
Item {
    id: root

    property var images: []
    readonly property bool stacked: root.images.length >= 2

    Rectangle {
        objectName: root.objectName + "-back-card"
        // Turned about its centre, then moved: the same as turning about the moved centre.
        x: 4
        y: 1
        width: root.width
        height: root.height
        rotation: 7
        antialiasing: true
        visible: root.stacked
        radius: root.Env.theme.radius.tag
        color: root.Env.theme.surface.muted
    }

    Rectangle {
        anchors.fill: parent
        radius: root.Env.theme.radius.tag
        color: root.Env.theme.surface["default"]
    }

    UIImageItem {
        objectName: root.objectName + "-picture"
        anchors.fill: parent
        anchors.margins: root.Env.theme.spacing.xsmall
        visible: root.images.length > 0
        encoded: root.images.length > 0 ? root.images[0] : new ArrayBuffer(0)
        fillMode: UIImageItem.Fit
    }

    Rectangle {
        objectName: root.objectName + "-badge"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.stacked
        width: count.implicitWidth + 2 * root.Env.theme.spacing.small
        height: count.implicitHeight + 2 * root.Env.theme.spacing.xsmall
        radius: height / 2
        color: root.Env.theme.surface["default"]

        Text {
            id: count

            objectName: root.objectName + "-count"
            anchors.centerIn: parent
            text: String(root.images.length)
            textFormat: Text.PlainText
            font: root.Env.theme.fonts.meta
            color: root.Env.theme.text.primary
        }
    }
}
