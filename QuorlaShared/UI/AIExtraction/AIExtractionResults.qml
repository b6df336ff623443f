pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The drafts of the results: "Found n" beside the thumbnail of the submitted images (which opens
// the source viewer), over the list of candidate rows, each keyed by its draft.
ColumnLayout {
    id: root

    required property AIExtractionScreenModel screen
    readonly property AIExtractionScreenResults results: root.screen.results

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: root.Env.theme.spacing.large
        spacing: root.Env.theme.spacing.large

        Text {
            Layout.fillWidth: true
            text: root.results.foundText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.theme.fonts.title
            color: root.Env.theme.text.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        UIButton {
            id: source

            objectName: Identifiers.aiExtraction.sourceImage
            Layout.preferredWidth: 56
            Layout.preferredHeight: 68
            visible: root.screen.submittedImages.length > 0
            padding: 0
            Accessible.role: Accessible.Button
            Accessible.name: root.results.texts.modePhoto
            onClicked: root.screen.sourcePresented = true

            contentItem: AIExtractionSourceThumbnail {
                images: root.screen.submittedImages
                opacity: source.down ? 0.6 : 1
            }
        }
    }

    ListView {
        id: list

        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: root.results.candidates
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: UIScrollBar {}

        delegate: AIExtractionCandidateRow {
            id: row

            required property int index

            x: root.Env.theme.spacing.large
            width: list.width - 2 * root.Env.theme.spacing.large
            results: root.results
            separated: row.index < list.count - 1
        }
    }
}
