pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorla.UI

// The extract bar's part of the results side: the destination chip while the drafts are to be
// added without confirmation, above the toggle that chooses so.
ColumnLayout {
    id: root

    required property AIExtractionScreenResults results

    spacing: root.Env.theme.spacing.small

    RowLayout {
        Layout.fillWidth: true
        visible: root.results.addsWithoutConfirmation

        AIExtractionDestinationChip {
            results: root.results
        }

        Item {
            Layout.fillWidth: true
        }
    }

    UIToggle {
        id: toggle

        objectName: Identifiers.aiExtraction.addWithoutConfirmation
        leftPadding: 0
        rightPadding: 0
        text: root.results.texts.addWithoutConfirmation
        checked: root.results.addsWithoutConfirmation
        onToggled: {
            root.results.addsWithoutConfirmation = toggle.checked;
            toggle.checked = Qt.binding(() => root.results.addsWithoutConfirmation);
        }
    }
}
