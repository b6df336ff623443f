import QtQuick
import QtQuick.Layouts
import Quorla.UI
import Quorla.Share

// A full-area message on the theme's canvas with the close button under it.
Rectangle {
    id: root

    required property ShareWindowModel model

    objectName: "share-status"
    color: Env.theme.surface.canvas

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Env.theme.spacing.large, 420)
        spacing: Env.theme.spacing.large

        Text {
            objectName: "share-status-message"
            Layout.fillWidth: true
            text: root.model.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Env.theme.fonts.body
            color: Env.theme.text.primary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        UIProminentButton {
            objectName: "share-status-close"
            Layout.alignment: Qt.AlignHCenter
            text: root.model.closeLabel
            onClicked: root.model.close()
        }
    }
}
