pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The bottom bar of the results: the destination and assignee chips at the leading side, then
// "Add n tasks", with a spinner while the drafts are being added.
ColumnLayout {
    id: root

    required property AIExtractionScreenResults results

    spacing: root.Env.theme.spacing.small

    RowLayout {
        Layout.fillWidth: true
        spacing: root.Env.theme.spacing.small

        AIExtractionDestinationChip {
            results: root.results
        }

        UIButton {
            id: assignees

            objectName: Identifiers.aiExtraction.assignees
            padding: 0
            implicitWidth: assigneeChip.implicitWidth
            implicitHeight: assigneeChip.implicitHeight
            enabled: root.results.assigneesEnabled
            Accessible.role: Accessible.Button
            Accessible.name: root.results.texts.assigneeTitle
            onClicked: root.results.openAssignees()

            background: TaskInputChip {
                id: assigneeChip

                title: root.results.texts.assigneeTitle
                icon: "person"
                selected: root.results.assigneesChosen
                opacity: assignees.down ? 0.6 : (assignees.enabled ? 1 : UIMetrics.disabledOpacity)
                Accessible.ignored: true
            }
            contentItem: Item {}
        }

        Item {
            Layout.fillWidth: true
        }
    }

    UIProminentButton {
        id: add

        objectName: Identifiers.aiExtraction.add
        Layout.fillWidth: true
        text: root.results.addText
        enabled: root.results.canAdd
        onClicked: root.results.add()

        contentItem: Item {
            implicitWidth: label.implicitWidth
            implicitHeight: label.implicitHeight

            Row {
                anchors.centerIn: parent
                spacing: root.Env.theme.spacing.small

                TintedBusyIndicator {
                    objectName: add.objectName + "-progress"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.results.adding
                    implicitWidth: add.font.pixelSize * 1.2
                    implicitHeight: add.font.pixelSize * 1.2
                    color: add.labelColor
                }

                UIStandaloneButtonLabel {
                    id: label

                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, add.availableWidth)
                    text: add.text
                    color: add.labelColor
                }
            }
        }
    }
}
