pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// One draft of the results: the title button (title, the first
// three subtasks, "n more", memo) that opens the editor, the due row that opens the due sheet
// (beside its original words, under them when they do not fit), the title and memo messages and
// the selection toggle, whose title is only its accessible name.
RowLayout {
    id: root

    required property AIExtractionScreenResults results
    // The delegate's model object of a row of `results.candidates`.
    required property var entry

    spacing: root.Env.theme.spacing.small

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: root.Env.theme.spacing.small
        Layout.bottomMargin: root.Env.theme.spacing.small
        Layout.minimumHeight: UIMetrics.minimumInteractiveSize
        spacing: root.Env.theme.spacing.xsmall

        AbstractButton {
            id: titleButton

            objectName: root.entry.rowIdentifier
            Layout.fillWidth: true
            padding: 0
            Accessible.role: Accessible.Button
            Accessible.name: root.entry.title
            onClicked: root.results.edit(root.entry.candidateID)

            contentItem: ColumnLayout {
                spacing: root.Env.theme.spacing.xsmall
                opacity: titleButton.down ? 0.6 : 1

                Text {
                    Layout.fillWidth: true
                    text: root.entry.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: root.Env.theme.fonts.body
                    color: root.Env.theme.text.primary
                }

                Repeater {
                    model: root.entry.subtasks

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
                    visible: root.entry.moreSubtasks !== ""
                    text: root.entry.moreSubtasks
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignLeft
                    font: root.Env.theme.fonts.meta
                    color: root.Env.theme.text.secondary
                }

                Text {
                    Layout.fillWidth: true
                    visible: root.entry.memo !== ""
                    text: root.entry.memo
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
            columns: dueRow.fits || root.entry.originalDue === "" ? 2 : 1
            columnSpacing: root.Env.theme.spacing.small
            rowSpacing: 0

            AbstractButton {
                id: dueChip

                objectName: root.entry.dueIdentifier
                padding: 0
                implicitWidth: chip.implicitWidth
                implicitHeight: chip.implicitHeight
                Accessible.role: Accessible.Button
                Accessible.name: root.entry.dueLabel
                onClicked: root.results.openDueSheet(root.entry.candidateID)

                background: TaskInputChip {
                    id: chip

                    title: root.entry.dueLabel
                    icon: "calendar"
                    selected: root.entry.dueScheduled
                    opacity: dueChip.down ? 0.6 : 1
                    Accessible.ignored: true
                }
                contentItem: Item {}
            }

            Text {
                id: originalDue

                Layout.fillWidth: true
                visible: root.entry.originalDue !== ""
                text: root.entry.originalDue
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
            visible: root.entry.titleMessage !== ""
            message: root.entry.titleMessage
        }

        InputValidationMessage {
            Layout.fillWidth: true
            visible: root.entry.memoMessage !== ""
            message: root.entry.memoMessage
        }
    }

    UIToggle {
        id: toggle

        objectName: root.entry.selectionIdentifier
        Layout.fillWidth: false
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: root.Env.theme.spacing.small
        leftPadding: 0
        rightPadding: 0
        text: root.entry.title
        checked: root.entry.selected
        onToggled: {
            root.results.setSelected(root.entry.candidateID, toggle.checked);
            toggle.checked = Qt.binding(() => root.entry.selected);
        }

        // The title is the switch's accessible name only.
        contentItem: Item {}
    }
}
