pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The sheets of the results, each presented while its state is set: the candidate editor, the
// due sheet and the assignee sheet. However each goes, the results hear of it, the assignee
// sheet's invitation only once the sheet has gone.
Item {
    id: root

    required property AIExtractionScreenResults results

    AIExtractionCandidateEditor {
        model: root.results.editor
        onDismissed: root.results.editorDismissed()
    }

    TaskListComposerScheduleSheet {
        presented: root.results.duePresented
        title: root.results.texts.dueTitle
        schedule: root.results.dueSchedule
        onDismissed: root.results.closeDueSheet()
    }

    UISheet {
        id: assigneeSheet

        readonly property bool wanted: root.results.assigneeSheet !== null

        title: assigneeScreens.count > 0 ? assigneeScreens.itemAt(0).Accessible.name : ""
        backgroundColor: assigneeSheet.Env.theme.surface.canvas
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onWantedChanged: assigneeSheet.wanted ? assigneeSheet.open() : assigneeSheet.close()
        onClosed: root.results.assigneeSheetClosed()

        // One screen per presentation, so nothing of an earlier one stays.
        Repeater {
            id: assigneeScreens

            model: root.results.assigneeSheet !== null ? [root.results.assigneeSheet] : []

            BatchAssigneeSelectionScreen {
                id: screen

                required property BatchAssigneeSelectionScreenModel modelData

                width: assigneeSheet.availableWidth
                height: assigneeSheet.availableHeight
                model: screen.modelData

                Connections {
                    target: screen.modelData

                    // A turn later: closing drops this screen, whose handler this is.
                    function onDismissRequested() {
                        Qt.callLater(assigneeSheet.close);
                    }
                }
            }
        }
    }
}
