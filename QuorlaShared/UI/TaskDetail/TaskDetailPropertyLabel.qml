import QtQuick
import Quorla.UI

// A property's icon and name: the symbol centred in a box `iconWidth` wide on the first line (not
// read out), then the name in the body font and `text.primary`, wrapping onto more lines rather
// than being cut. The box keeps the names of consecutive rows lined up.
Item {
    id: root

    required property string label
    required property string symbol
    property color symbolColor: Env.theme.text.secondary
    // The box at the default text size; this platform has no dynamic type.
    readonly property real iconWidth: 20

    implicitWidth: root.iconWidth + Env.theme.spacing.small + name.implicitWidth
    implicitHeight: Math.max(icon.height, name.height)

    Item {
        id: icon

        objectName: root.objectName.length > 0 ? root.objectName + "-icon" : ""
        anchors.left: parent.left
        width: root.iconWidth
        height: lineMetrics.height
        Accessible.ignored: true

        Image {
            anchors.centerIn: parent
            width: 17
            height: 17
            sourceSize: Qt.size(34, 34)
            fillMode: Image.PreserveAspectFit
            source: UIImages.tinted(root.symbol, root.symbolColor)
        }
    }

    FontMetrics {
        id: lineMetrics

        font: Env.theme.fonts.body
    }

    Text {
        id: name

        objectName: root.objectName.length > 0 ? root.objectName + "-label" : ""
        anchors.left: icon.right
        anchors.leftMargin: Env.theme.spacing.small
        anchors.right: parent.right
        text: root.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font: Env.theme.fonts.body
        color: Env.theme.text.primary
    }
}
