pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The input phase: the mode picker, then the text, the chosen images with their count, or the
// source picker, and in the image modes the allowance.
ScrollView {
    id: root

    required property AIExtractionScreenModel screen

    readonly property bool textMode: root.screen.mode === "text"
    readonly property bool hasImages: root.screen.images.length > 0

    contentWidth: availableWidth
    clip: true
    ScrollBar.vertical.policy: ScrollBar.AsNeeded

    Item {
        width: root.availableWidth
        implicitHeight: column.implicitHeight + 2 * root.Env.theme.spacing.large

        ColumnLayout {
            id: column

            x: root.Env.theme.spacing.large
            y: root.Env.theme.spacing.large
            width: parent.width - 2 * root.Env.theme.spacing.large
            spacing: root.Env.theme.spacing.xlarge

            UISegmentedPicker {
                Layout.fillWidth: true
                title: root.screen.texts.title
                options: root.screen.modeOptions
                selection: root.screen.mode
                onSelectionWritten: value => root.screen.mode = value
            }

            AIExtractionScreenTextInput {
                Layout.fillWidth: true
                visible: root.textMode
                screen: root.screen
            }

            ColumnLayout {
                Layout.fillWidth: true
                visible: !root.textMode && root.hasImages
                spacing: root.Env.theme.spacing.small

                AIExtractionImageGrid {
                    Layout.fillWidth: true
                    images: root.screen.images
                    addPresented: root.screen.addPresented
                    onRemoved: id => root.screen.removeImage(id)
                    onAdded: root.screen.addImage()
                    onAlbum: root.screen.chooseAlbum()
                    onCamera: root.screen.chooseCamera()
                    onAddPresentedWritten: presented => root.screen.addPresented = presented
                }

                Text {
                    objectName: Identifiers.aiExtraction.imageGrid + "-count"
                    Layout.fillWidth: true
                    text: root.screen.imageCountText
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    font: root.Env.theme.fonts.meta
                    color: root.Env.theme.text.secondary
                }
            }

            AIExtractionScreenSourcePicker {
                Layout.fillWidth: true
                visible: !root.textMode && !root.hasImages
                screen: root.screen
            }

            AIExtractionScreenAllowance {
                Layout.fillWidth: true
                visible: !root.textMode
                screen: root.screen
            }

        }
    }
}
