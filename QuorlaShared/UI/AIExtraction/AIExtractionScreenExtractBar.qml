pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorla.UI

// The bar under the input: the allowance in the text mode, the results side's destination and
// add-without-confirmation place, and the extract button, usable without allowance so that a
// press reports the limit.
ColumnLayout {
    id: root

    required property AIExtractionScreenModel screen

    spacing: root.Env.theme.spacing.small

    AIExtractionScreenAllowance {
        Layout.fillWidth: true
        visible: root.screen.mode === "text"
        screen: root.screen
    }

    // The results side's destination row and add-without-confirmation toggle.
    AIExtractionExtractOptions {
        Layout.fillWidth: true
        results: root.screen.results
    }

    UIProminentButton {
        id: extract

        objectName: Identifiers.aiExtraction.extract
        Layout.fillWidth: true
        text: root.screen.extractLabel
        enabled: !root.screen.extractDisabled
        onClicked: root.screen.extract()

        contentItem: Item {
            implicitWidth: label.implicitWidth
            implicitHeight: label.implicitHeight

            Row {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                spacing: root.Env.theme.spacing.small

                Image {
                    readonly property real side: extract.font.pixelSize * 1.2

                    anchors.verticalCenter: parent.verticalCenter
                    width: side
                    height: side
                    sourceSize: Qt.size(side * 2, side * 2)
                    source: UIImages.tinted("wand.and.stars", extract.labelColor)
                    Accessible.ignored: true
                }

                UIStandaloneButtonLabel {
                    id: label

                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth,
                                    extract.availableWidth - extract.font.pixelSize * 1.2
                                    - root.Env.theme.spacing.small)
                    text: extract.text
                    color: extract.labelColor
                }
            }
        }
    }
}
