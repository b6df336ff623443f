import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// Without the bound pragma: the per-task sheet loads its editor from a component made here.
// The batch assignee sheet's content: its title and close control over a form at most 680 wide,
// the all-tasks section (the member strip and, when `model` offers it, the invite row) above a
// section of one row per task. A task row opens the per-task sheet, the task detail's assignee editor, whose
// Done confirms the selection; the sheet follows the model's `editing` and tells the model when
// it has gone. The screen's destruction hands the outcome back, unless an action did already.
Item {
    id: root

    required property BatchAssigneeSelectionScreenModel model
    readonly property var texts: root.model.texts(root.Env.appLocale)

    objectName: Identifiers.batchAssignees.screen
    Env.tint: root.Env.theme.accent.default
    Accessible.role: Accessible.Pane
    Accessible.name: root.texts.title

    Component.onDestruction: {
        if (root.model !== null) {
            root.model.disappeared();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    SheetHeaderHost {
        anchors.fill: parent

        Item {
            anchors.fill: parent

            Text {
                id: title

                objectName: Identifiers.batchAssignees.screen + "-title"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: root.Env.theme.spacing.large
                // Clear of the header's close item.
                anchors.rightMargin: 2 * UIMetrics.minimumInteractiveSize
                text: root.texts.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.title
                color: root.Env.theme.text.primary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            SheetRootCloseButton {
                isRoot: true
                identifier: Identifiers.batchAssignees.close
                onTriggered: root.model.close()
            }

            ReadableWidth {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: title.bottom
                anchors.bottom: parent.bottom

                // The form as a list, so that only the task rows on screen have views: the
                // all-tasks section is its header, the task rows one more section below it.
                ListView {
                    id: form

                    readonly property real inset: root.Env.theme.spacing.large

                    objectName: Identifiers.batchAssignees.screen + "-form"
                    anchors.fill: parent
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    topMargin: form.inset
                    bottomMargin: form.inset
                    model: root.model.taskRows

                    header: Item {
                        width: form.width
                        height: allTasks.implicitHeight + form.inset

                        UIFormSection {
                            id: allTasks

                            x: form.inset
                            width: form.width - 2 * form.inset
                            header: root.texts.all

                            BatchAssigneeMemberStrip {
                                Layout.fillWidth: true
                                screen: root.model
                                showsSeparator: invite.visible
                            }

                            AssigneeInviteRow {
                                id: invite

                                Layout.fillWidth: true
                                visible: root.model.showsInviteRow
                                showsSeparator: false
                                identifier: Identifiers.batchAssignees.inviteMembers
                                onTriggered: root.model.inviteMembers()
                            }
                        }
                    }

                    delegate: Item {
                        id: cell

                        required property int index
                        required property string rowID
                        required property var values
                        readonly property bool first: cell.index === 0
                        readonly property bool last: cell.index === form.count - 1

                        width: form.width
                        height: taskRow.implicitHeight

                        // The section's surface, rounded at its first and last rows only.
                        Rectangle {
                            x: form.inset
                            width: parent.width - 2 * form.inset
                            height: parent.height
                            radius: cell.first || cell.last ? root.Env.theme.radius.surface : 0
                            color: root.Env.theme.surface["default"]

                            Rectangle {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                height: parent.height / 2
                                visible: cell.first && !cell.last
                                color: parent.color
                            }

                            Rectangle {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.top: parent.top
                                height: parent.height / 2
                                visible: cell.last && !cell.first
                                color: parent.color
                            }
                        }

                        BatchAssigneeTaskRow {
                            id: taskRow

                            x: form.inset
                            width: parent.width - 2 * form.inset
                            index: cell.index
                            rowID: cell.rowID
                            values: cell.values
                            lastRow: cell.last
                            onClicked: root.model.edit(cell.rowID)
                        }
                    }
                }
            }
        }
    }

    UISheet {
        id: taskSheet

        function follow() {
            taskSheet.wanted ? taskSheet.open() : taskSheet.close();
        }

        readonly property bool wanted: root.model.editing

        title: root.texts.assigneeTitle

        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // A turn later, as the other editor sheets: the closing steps change what this follows.
        onWantedChanged: Qt.callLater(taskSheet.follow)
        onClosed: root.model.taskSheetClosed()

        TaskDetailEditorSheet {
            anchors.fill: parent
            title: root.texts.assigneeTitle
            doneIdentifier: Identifiers.batchAssignees.individualDone
            detents: ["medium", "large"]
            onCloseRequested: taskSheet.close()

            Loader {
                anchors.fill: parent
                active: taskSheet.visible
                sourceComponent: Item {
                    id: editorOwner

                    // Made once per opening, for the task being edited; none when it is gone.
                    readonly property TaskDetailAssigneeEditorModel editor:
                        root.model.makeTaskEditor(editorOwner)

                    Loader {
                        anchors.fill: parent
                        active: editorOwner.editor !== null
                        sourceComponent: TaskDetailAssigneeEditor {
                            model: editorOwner.editor
                        }
                    }
                }
            }
        }
    }
}
