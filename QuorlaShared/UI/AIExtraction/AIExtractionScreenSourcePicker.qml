pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// An image mode without images: what the mode reads, the hint, and its one way to choose them.
ColumnLayout {
    id: root

    required property AIExtractionScreenModel screen

    readonly property bool fileMode: root.screen.mode === "file"

    spacing: root.Env.theme.spacing.xlarge

    ColumnLayout {
        Layout.fillWidth: true
        Layout.topMargin: root.Env.theme.spacing.xlarge
        spacing: root.Env.theme.spacing.small

        Image {
            readonly property real side: root.Env.theme.fonts.premiumHero.pixelSize

            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: side
            Layout.preferredHeight: side
            Layout.bottomMargin: root.Env.theme.spacing.large
            sourceSize: Qt.size(side * 2, side * 2)
            source: UIImages.tinted(root.fileMode ? "doc.richtext" : "doc.viewfinder",
                                    root.Env.theme.text.secondary)
            Accessible.ignored: true
        }

        Text {
            Layout.fillWidth: true
            text: root.fileMode ? root.screen.texts.fileDescription : root.screen.texts.photoDescription
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: root.Env.theme.fonts.body
            color: root.Env.theme.text.primary
        }

        Text {
            Layout.fillWidth: true
            text: root.screen.texts.imageHint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: root.Env.theme.fonts.meta
            color: root.Env.theme.text.secondary
        }
    }

    UITextButton {
        id: choose

        objectName: root.fileMode ? Identifiers.aiExtraction.file : Identifiers.aiExtraction.photo
        Layout.fillWidth: true
        padding: root.Env.theme.spacing.large
        text: root.fileMode ? root.screen.texts.chooseFile : root.screen.texts.choosePhoto
        Accessible.name: text
        onClicked: root.fileMode ? root.screen.chooseFile() : root.screen.choosePhotos()

        background: Rectangle {
            radius: root.Env.theme.radius.surface
            color: root.Env.theme.surface["default"]
        }

        contentItem: RowLayout {
            spacing: root.Env.theme.spacing.large
            opacity: choose.down ? 0.6 : 1

            Image {
                readonly property real side: choose.font.pixelSize * 1.3

                Layout.preferredWidth: side
                Layout.preferredHeight: side
                sourceSize: Qt.size(side * 2, side * 2)
                source: UIImages.tinted(root.fileMode ? "doc" : "photo.on.rectangle",
                                        root.Env.theme.text.primary)
                Accessible.ignored: true
            }

            UIStandaloneButtonLabel {
                Layout.fillWidth: true
                text: choose.text
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                color: root.Env.theme.text.primary
            }

            Image {
                readonly property real side: choose.font.pixelSize * 0.8

                Layout.preferredWidth: side
                Layout.preferredHeight: side
                sourceSize: Qt.size(side * 2, side * 2)
                source: UIImages.tinted("chevron.right", root.Env.theme.text.secondary)
                mirror: root.LayoutMirroring.enabled
                Accessible.ignored: true
            }
        }
    }
}
