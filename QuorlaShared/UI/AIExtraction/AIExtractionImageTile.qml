import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// One cell of the image grid at `position`: the picture fitted on a rounded card and, at the
// top trailing corner, the remove button, which reports the image's id (not its position). A
// picture that does not decode leaves the card and the button.
Item {
    id: root

    required property int position
    // {id, jpeg}.
    required property var image
    required property string removeLabel

    signal removeClicked(real id)

    objectName: Identifiers.aiExtractionImage(root.position)
    Accessible.role: Accessible.Grouping

    Rectangle {
        anchors.fill: parent
        radius: root.Env.theme.radius.surface
        color: root.Env.theme.surface["default"]
        Accessible.ignored: true
    }

    UIImageItem {
        objectName: root.objectName + "-picture"
        anchors.fill: parent
        anchors.margins: root.Env.theme.spacing.small
        encoded: root.image.jpeg
        fillMode: UIImageItem.Fit
        Accessible.ignored: true
    }

    UIButton {
        id: remove

        readonly property real symbolSide: root.Env.theme.fonts.body.pixelSize

        objectName: Identifiers.aiExtractionImageRemove(root.position)
        anchors.top: parent.top
        anchors.right: parent.right
        width: UIMetrics.minimumInteractiveSize
        height: UIMetrics.minimumInteractiveSize
        text: root.removeLabel
        Accessible.role: Accessible.Button
        Accessible.name: remove.text
        background: Item {}
        onClicked: root.removeClicked(root.image.id)

        // The symbol's two colours: the mark in the primary text colour shows through the disc
        // drawn in the card's colour.
        contentItem: Item {
            opacity: remove.down ? 0.6 : 1

            Rectangle {
                anchors.centerIn: parent
                width: Math.round(remove.symbolSide * 0.6)
                height: width
                radius: width / 2
                color: root.Env.theme.text.primary
            }

            Image {
                anchors.centerIn: parent
                width: remove.symbolSide
                height: remove.symbolSide
                sourceSize: Qt.size(remove.symbolSide * 2, remove.symbolSide * 2)
                source: UIImages.tinted("xmark.circle.fill", root.Env.theme.surface["default"])
            }
        }
    }
}
