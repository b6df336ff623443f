pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// One draft of the results, a delegate of `results.candidates` whose roles it requires: the title button (title, the first
// three subtasks, "n more", memo) that opens the editor, the due row that opens the due sheet
// (beside its original words, under them when they do not fit), the title and memo messages and
// the selection toggle, whose title is only its accessible name.
Item {
    id: root

    required property AIExtractionScreenResults results
    required property double candidateID
    required property string rowIdentifier
    required property string selectionIdentifier
    required property string dueIdentifier
    required property string title
    // The title, or the words for a draft without one.
    required property string accessibleName
    required property var subtasks
    required property string moreSubtasks
    required property string memo
    required property string dueLabel
    required property bool dueScheduled
    required property string originalDue
    required property string titleMessage
    required property string memoMessage
    required property bool selected
    // A line under the row, from its leading edge.
    property bool separated: false

    implicitHeight: content.implicitHeight

    RowLayout {
        id: content

        width: root.width
        spacing: root.Env.theme.spacing.small

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: root.Env.theme.spacing.small
            Layout.bottomMargin: root.Env.theme.spacing.small
            Layout.minimumHeight: UIMetrics.minimumInteractiveSize
            spacing: root.Env.theme.spacing.xsmall

            UIButton {
                id: titleButton

                objectName: root.rowIdentifier
                Layout.fillWidth: true
                padding: 0
                Accessible.role: Accessible.Button
                Accessible.name: root.accessibleName
                onClicked: root.results.edit(root.candidateID)

                contentItem: ColumnLayout {
                    spacing: root.Env.theme.spacing.xsmall
                    opacity: titleButton.down ? 0.6 : 1

                    Text {
                        Layout.fillWidth: true
                        text: root.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        font: root.Env.theme.fonts.body
                        color: root.Env.theme.text.primary
                    }

                    Repeater {
                        model: root.subtasks

                        Text {
                            required property string modelData

                            Layout.fillWidth: true
                            text: modelData
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                            font: root.Env.theme.fonts.meta
                            color: root.Env.theme.text.secondary
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        visible: root.moreSubtasks !== ""
                        text: root.moreSubtasks
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        font: root.Env.theme.fonts.meta
                        color: root.Env.theme.text.secondary
                    }

                    Text {
                        Layout.fillWidth: true
                        visible: root.memo !== ""
                        text: root.memo
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignLeft
                        font: root.Env.theme.fonts.meta
                        color: root.Env.theme.text.secondary
                    }
                }
            }

            GridLayout {
                id: dueRow

                readonly property bool fits: dueChip.implicitWidth + root.Env.theme.spacing.small
                                             + originalDue.implicitWidth <= dueRow.width

                Layout.fillWidth: true
                columns: dueRow.fits || root.originalDue === "" ? 2 : 1
                columnSpacing: root.Env.theme.spacing.small
                rowSpacing: 0

                UIButton {
                    id: dueChip

                    objectName: root.dueIdentifier
                    padding: 0
                    implicitWidth: chip.implicitWidth
                    implicitHeight: chip.implicitHeight
                    Accessible.role: Accessible.Button
                    Accessible.name: root.dueLabel
                    onClicked: root.results.openDueSheet(root.candidateID)

                    background: TaskInputChip {
                        id: chip

                        title: root.dueLabel
                        icon: "calendar"
                        selected: root.dueScheduled
                        opacity: dueChip.down ? 0.6 : 1
                        Accessible.ignored: true
                    }
                    contentItem: Item {}
                }

                Text {
                    id: originalDue

                    Layout.fillWidth: true
                    visible: root.originalDue !== ""
                    text: root.originalDue
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                    font: root.Env.theme.fonts.meta
                    color: root.Env.theme.text.secondary
                }
            }

            InputValidationMessage {
                Layout.fillWidth: true
                visible: root.titleMessage !== ""
                message: root.titleMessage
            }

            InputValidationMessage {
                Layout.fillWidth: true
                visible: root.memoMessage !== ""
                message: root.memoMessage
            }
        }

        UIToggle {
            id: toggle

            objectName: root.selectionIdentifier
            Layout.fillWidth: false
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: root.Env.theme.spacing.small
            leftPadding: 0
            rightPadding: 0
            // Only the switch: the empty content adds no width.
            implicitWidth: toggle.indicator.implicitWidth
            text: root.accessibleName
            checked: root.selected
            onToggled: {
                root.results.setSelected(root.candidateID, toggle.checked);
                toggle.checked = Qt.binding(() => root.selected);
            }

            // The name is the switch's accessible name only.
            contentItem: Item {}
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: root.width
        height: 1
        visible: root.separated
        color: root.Env.theme.border["default"]
    }
}
