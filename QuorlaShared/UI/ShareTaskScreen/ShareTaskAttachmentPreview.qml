import QtQuick
import Quorla.UI

// One shared file of the share task screen: its preview in a 56 x 68 frame (the thumbnail
// stretched over it, or the document symbol when none could be made), then its name verbatim.
// Nothing else about the file is shown.
UIFormRow {
    id: root

    required property string fileName
    // A sharedImage; null while being made and when none could be.
    required property var thumbnail
    required property bool showsSymbol

    contentImplicitWidth: content.implicitWidth
    contentImplicitHeight: content.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: root.fileName

    Row {
        id: content

        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.Env.theme.spacing.large

        FontMetrics {
            id: symbolMetrics

            font: root.Env.theme.fonts.title
        }

        Item {
            objectName: root.objectName.length > 0 ? root.objectName + "-preview" : ""
            width: 56
            height: 68
            Accessible.ignored: true

            ShareTaskThumbnailImage {
                objectName: root.objectName.length > 0 ? root.objectName + "-thumbnail" : ""
                anchors.fill: parent
                visible: !root.thumbnail.isNull
                image: root.thumbnail
            }

            Image {
                objectName: root.objectName.length > 0 ? root.objectName + "-symbol" : ""
                anchors.centerIn: parent
                visible: root.showsSymbol
                width: Math.ceil(symbolMetrics.height)
                height: width
                sourceSize: Qt.size(width * 2, height * 2)
                fillMode: Image.PreserveAspectFit
                source: UIImages.tinted("doc.richtext", root.Env.theme.text.secondary)
            }
        }

        Text {
            objectName: root.objectName.length > 0 ? root.objectName + "-name" : ""
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - 56 - content.spacing
            text: root.fileName
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.theme.fonts.body
            color: root.Env.theme.text.primary
            Accessible.ignored: true
        }
    }
}
