import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// Without the bound pragma: the sheets load the host's editor components, made in its context.
// What the task detail screen presents besides its form, in this order: the header item, the
// task's deletion and an attachment's removal alerts, and the schedule, recurrence and assignee
// editor sheets. Each follows
// the screen model's flag and clears it however it closes; each editor is made anew as its sheet
// opens and goes when it has closed. Once a sheet has closed the model runs its closing steps.
// The schedule and assignee sheets show the screen's notices over them, the recurrence sheet
// none. `screen` is the TaskDetailScreen.
Item {
    id: sheets

    required property Item screen

    readonly property TaskDetailScreenModel model: sheets.screen.screenModel
    readonly property var texts: TaskDetailViewRules.propertyTexts(Env.appLocale)
    readonly property var dialogTexts: TaskDetailDialogTexts.texts(Env.appLocale)

    width: 0
    height: 0

    TaskDetailHeaderMenu {
        viewData: sheets.screen.viewData
        deleting: sheets.screen.deleting
        screenModel: sheets.model
        readOnly: sheets.screen.readOnly
        moveDestinations: sheets.screen.moveDestinations
    }

    // Up while asked, also while the task is being deleted.
    TaskDetailConfirmationDialog {
        asked: sheets.model.deletePresented
        titleText: sheets.dialogTexts.deleteTitle
        message: sheets.dialogTexts.deleteMessage
        cancelText: sheets.dialogTexts.deleteCancel
        confirmText: sheets.dialogTexts.deleteConfirm
        identifier: Identifiers.appShell.taskDetailDelete
        cancelIdentifier: Identifiers.appShell.taskDetailDeleteCancel
        confirmIdentifier: Identifiers.appShell.taskDetailDeleteConfirm
        onCancel: sheets.model.deletePresented = false
        onDismissed: sheets.model.deletePresented = false
        onConfirm: sheets.model.confirmDeletion()
    }

    TaskDetailConfirmationDialog {
        asked: sheets.model.attachmentDeletePresented
        titleText: sheets.dialogTexts.attachmentTitle
        message: sheets.model.deletingAttachmentFileName + "\n"
                 + sheets.dialogTexts.attachmentMessage
        cancelText: sheets.dialogTexts.attachmentCancel
        confirmText: sheets.dialogTexts.attachmentConfirm
        identifier: "app-shell-task-detail-attachment-delete"
        cancelIdentifier: Identifiers.appShell.taskDetailAttachmentDeleteCancel
        confirmIdentifier: Identifiers.appShell.taskDetailAttachmentDeleteConfirm
        onCancel: sheets.model.cancelAttachmentDeletion()
        onDismissed: sheets.model.cancelAttachmentDeletion()
        onConfirm: sheets.model.confirmAttachmentDeletion(sheets.screen.attachmentActions)
    }

    UISheet {
        id: scheduleSheet
        title: sheets.texts.schedule

        function follow() {
            scheduleSheet.wanted ? scheduleSheet.open() : scheduleSheet.close();
        }

        readonly property bool wanted: sheets.model.scheduleEditorPresented

        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // A turn later: the closing steps change the flags this follows.
        onWantedChanged: Qt.callLater(scheduleSheet.follow)
        onClosed: {
            sheets.model.scheduleEditorPresented = false;
            sheets.model.scheduleEditorClosed();
        }

        TaskDetailEditorSheet {
            anchors.fill: parent
            title: sheets.texts.schedule
            doneIdentifier: Identifiers.appShell.taskDetailScheduleDone
            onCloseRequested: scheduleSheet.close()

            Loader {
                anchors.fill: parent
                active: scheduleSheet.visible
                sourceComponent: sheets.screen.scheduleEditor
            }

            NoticeAttachment {
                store: sheets.screen.notices
            }
        }
    }

    UISheet {
        id: recurrenceSheet
        title: sheets.texts.recurrence

        function follow() {
            recurrenceSheet.wanted ? recurrenceSheet.open() : recurrenceSheet.close();
        }

        readonly property bool wanted: sheets.model.recurrenceEditorPresented

        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // A turn later: the closing steps change the flags this follows.
        onWantedChanged: Qt.callLater(recurrenceSheet.follow)
        onClosed: {
            sheets.model.recurrenceEditorPresented = false;
            sheets.model.scheduleEditorClosed();
        }

        TaskDetailEditorSheet {
            anchors.fill: parent
            title: sheets.texts.recurrence
            doneIdentifier: Identifiers.appShell.taskDetailRecurrenceDone
            onCloseRequested: recurrenceSheet.close()

            Loader {
                anchors.fill: parent
                active: recurrenceSheet.visible
                sourceComponent: sheets.screen.recurrenceEditor
            }
        }
    }

    UISheet {
        id: assigneeSheet
        title: sheets.texts.assignees

        function follow() {
            assigneeSheet.wanted ? assigneeSheet.open() : assigneeSheet.close();
        }

        readonly property bool wanted: sheets.model.assigneeEditorPresented
        // The screen's values as the sheet opened: the editor reads them once.
        property var opening: ({})

        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // A turn later: the closing steps change the flags this follows.
        onWantedChanged: Qt.callLater(assigneeSheet.follow)
        onAboutToShow: assigneeSheet.opening = {
            "avatars": sheets.screen.assigneeAvatars,
            "selectedIDs": sheets.screen.selectedAssigneeIDs,
            "currentUserID": sheets.screen.currentUserID,
            "invites": sheets.screen.invitesMembers
        }
        onClosed: {
            sheets.model.assigneeEditorPresented = false;
            sheets.model.assigneeEditorClosed();
        }

        TaskDetailEditorSheet {
            anchors.fill: parent
            title: sheets.texts.assignees
            doneIdentifier: Identifiers.appShell.taskDetailAssigneesDone
            onCloseRequested: assigneeSheet.close()

            Loader {
                anchors.fill: parent
                active: assigneeSheet.visible
                sourceComponent: Item {
                    id: assignees

                    TaskDetailAssigneeEditor {
                        anchors.fill: parent
                        model: sheets.model.makeAssigneeEditor(
                                   assignees, assigneeSheet.opening.avatars,
                                   assigneeSheet.opening.selectedIDs,
                                   assigneeSheet.opening.currentUserID,
                                   assigneeSheet.opening.invites)
                    }
                }
            }

            NoticeAttachment {
                store: sheets.screen.notices
            }
        }
    }
}
