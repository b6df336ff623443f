pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// While the extraction runs: the submitted images (or the text symbol) under the scan line, what
// is happening, Cancel, and the drafts revealed so far, not yet usable.
ScrollView {
    id: root

    required property AIExtractionScreenModel screen

    objectName: Identifiers.aiExtraction.processing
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

            AIExtractionProcessingHeader {
                objectName: Identifiers.aiExtraction.processing + "-header"
                Layout.alignment: Qt.AlignHCenter
                images: root.screen.submittedImages
            }

            Text {
                Layout.fillWidth: true
                text: root.screen.texts.processing
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: root.Env.theme.fonts.body
                color: root.Env.theme.text.primary
            }

            UITextButton {
                id: cancel

                objectName: Identifiers.aiExtraction.cancel
                Layout.alignment: Qt.AlignHCenter
                flat: true
                text: root.screen.texts.cancel
                Accessible.name: text
                onClicked: root.screen.cancel()

                contentItem: UIStandaloneButtonLabel {
                    text: cancel.text
                    wrapMode: Text.Wrap
                    color: root.Env.theme.text.accent
                    opacity: cancel.down ? 0.6 : 1
                }
                background: Item {
                    implicitHeight: UIMetrics.minimumInteractiveSize
                }
            }

            // The drafts revealed so far, not yet usable.
            ColumnLayout {
                Layout.fillWidth: true
                enabled: false
                spacing: 0

                Repeater {
                    model: root.screen.results.candidates

                    AIExtractionCandidateRow {
                        Layout.fillWidth: true
                        results: root.screen.results
                    }
                }
            }
        }
    }
}

