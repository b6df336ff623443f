import QtQuick
import Quorla.UI
import Quorla.App

// Without the bound pragma: the screen makes its editors from these components in its own context.
// One task in the task-detail sheet over its host: the loading state until the store's first read,
// then the screen, every input from the host and every write and callback to it. The host's
// lifecycle starts when this appears and ends when it goes; the scene presentation hears which
// store is shown.
Item {
    id: content

    required property RootTaskDetailHost host

    Component.onCompleted: content.host.appear()
    Component.onDestruction: content.host.disappear()

    Binding {
        target: content.host
        property: "locale"
        value: content.Env.appLocale
    }

    RootTaskDetailObservation {
        presentation: content.host.scenePresentation
        store: content.host.store
    }

    RootTaskAttachmentPickers {
        services: content.host.attachmentServices as RootTaskAttachmentServices
    }

    Loader {
        anchors.fill: parent
        active: content.host.loading
        sourceComponent: AppStateView {
            objectName: Identifiers.appShell.taskDetailScreen
            variant: "loading"
            title: content.host.loadingTitle
            message: content.host.loadingMessage
        }
    }

    Loader {
        anchors.fill: parent
        active: !content.host.loading
        sourceComponent: TaskDetailScreen {
            notices: content.host.notices
            viewData: content.host.data
            title: content.host.title
            note: content.host.note
            subtaskDraft: content.host.subtaskDraft
            commentDraft: content.host.commentDraft
            selectedAssigneeIDs: content.host.selectedAssigneeIDs
            editingSubtaskID: content.host.editingSubtaskID
            subtaskEditDraft: content.host.subtaskEditDraft
            lastAddedSubtaskID: content.host.lastAddedSubtaskID
            deviceTimeZone: content.host.deviceTimeZone
            titleError: content.host.titleError
            noteError: content.host.noteError
            subtaskError: content.host.subtaskError
            subtaskEditError: content.host.subtaskEditError
            commentError: content.host.commentError
            statusSaving: content.host.statusSaving
            pinSaving: content.host.pinSaving
            childSaving: content.host.childSaving
            subtaskMotionActive: content.host.subtaskMotionActive
            deleting: content.host.deleting
            guideImageURL: content.host.guideImageURL
            focusCommentID: content.host.focusCommentID
            assigneeAvatars: content.host.assigneeAvatars
            savedAssignees: content.host.savedAssignees
            currentUserID: content.host.currentUserID
            invitesMembers: content.host.invitesMembers
            schedule: content.host.schedule
            attachments: content.host.attachments
            attachmentActions: content.host.attachmentActions
            actions: content.host.actions
            readOnly: content.host.readOnly
            moveDestinations: content.host.moveDestinations
            recurrenceEditor: recurrenceEditorComponent
            scheduleEditor: scheduleEditorComponent

            onTitleWritten: text => content.host.setTitle(text)
            onNoteWritten: text => content.host.setNote(text)
            onSubtaskDraftWritten: text => content.host.setSubtaskDraft(text)
            onCommentDraftWritten: text => content.host.setCommentDraft(text)
            onSubtaskEditDraftWritten: text => content.host.setSubtaskEditDraft(text)
            onInviteMembers: content.host.inviteMembers()
        }
    }

    // Made each time the schedule sheet opens: the due of each appearance while the drafted
    // recurrence is a rule, else the date and time.
    Component {
        id: scheduleEditorComponent

        Item {
            id: editor

            readonly property QtObject editorModel: content.host.makeScheduleEditor(editor)
            readonly property bool relative: editor.editorModel instanceof TaskRecurrenceDueEditorModel

            implicitWidth: shown.item ? shown.item.implicitWidth : 0
            implicitHeight: shown.item ? shown.item.implicitHeight : 0

            Loader {
                id: shown

                anchors.fill: parent
                sourceComponent: editor.relative ? relativeDueView : dateTimeView
            }

            Component {
                id: relativeDueView

                TaskRecurrenceDueEditorView {
                    model: editor.editorModel
                }
            }

            Component {
                id: dateTimeView

                TaskScheduleEditorView {
                    model: editor.editorModel
                }
            }
        }
    }

    Component {
        id: recurrenceEditorComponent

        Item {
            id: recurrence

            implicitWidth: view.implicitWidth
            implicitHeight: view.implicitHeight

            TaskRecurrenceEditorView {
                id: view

                anchors.fill: parent
                model: content.host.makeRecurrenceEditor(recurrence)
            }
        }
    }
}
