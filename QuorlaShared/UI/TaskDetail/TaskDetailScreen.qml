pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorla.UI

// The full view of one task. Every input is the host's and every intent leaves through `actions`
// (or, for the texts, the `...Written` signals, as the text inputs write back); what the screen
// presents itself lives in `screenModel`. Without view data it shows the missing state with a way
// back; with it, the form of five sections: the content, the properties, the subtasks, the
// attachments and the comments, the last four frames that their rows fill. The column is at most
// 680 wide and centred on the canvas; the whole is one accessible group named by the title.
// `viewData` is the task shown (`data` is every item's children in QML); `invitesMembers` says
// whether `inviteMembers` may be asked; `scheduleEditor` and `recurrenceEditor` are made each time
// their sheet opens. A `readOnly` task is shown with its comments open but nothing of it editable:
// no status, text, property, subtask, attachment, move or deletion change is offered.
// `moveDestinations` ({id, label}) are the lists the menu may move the task to.
Item {
    id: root

    required property QtObject notices
    required property taskDetailViewData viewData
    required property string title
    required property string note
    required property string subtaskDraft
    required property string commentDraft
    property var selectedAssigneeIDs: []
    property string editingSubtaskID: ""
    required property string subtaskEditDraft
    property string lastAddedSubtaskID: ""
    property string deviceTimeZone: ""
    property string titleError: ""
    property string noteError: ""
    property string subtaskError: ""
    property string subtaskEditError: ""
    property string commentError: ""
    property bool statusSaving: false
    property bool pinSaving: false
    property bool childSaving: false
    property bool subtaskMotionActive: false
    property bool deleting: false
    property url guideImageURL
    property string focusCommentID: ""
    property var assigneeAvatars: ({})
    property var savedAssignees: []
    property string currentUserID: ""
    property bool invitesMembers: false
    property taskDetailScheduleSummary schedule
    property taskAttachmentPresentation attachments
    property QtObject attachmentActions: null
    required property taskDetailScreenActions actions
    property bool readOnly: false
    property var moveDestinations: []
    property Component recurrenceEditor: null
    property Component scheduleEditor: null

    signal titleWritten(string text)
    signal noteWritten(string text)
    signal subtaskDraftWritten(string text)
    signal commentDraftWritten(string text)
    signal subtaskEditDraftWritten(string text)
    signal inviteMembers

    readonly property TaskDetailScreenModel screenModel: screenModel
    readonly property var texts: TaskDetailViewRules.screenTexts(Env.appLocale)
    readonly property var subtaskTexts: TaskDetailViewRules.subtaskTexts(Env.appLocale)
    readonly property string navigationTitle: root.texts.title

    objectName: Identifiers.appShell.taskDetailScreen
    Accessible.role: Accessible.Grouping
    Accessible.name: root.navigationTitle

    TaskDetailScreenModel {
        id: screenModel

        viewData: root.viewData
        lastAddedSubtaskID: root.lastAddedSubtaskID
        focusCommentID: root.focusCommentID
        actions: root.actions
        reduceMotion: root.Env.reduceMotion
        locale: root.Env.appLocale
        deviceTimeZone: root.deviceTimeZone
        scenePhase: root.Env.scenePhase
        shown: shownProbe.shown
        form: form

        onInviteMembers: root.inviteMembers()
        onScrollRequested: (contentY, animated) => {
            scrollAnimation.stop();
            if (animated) {
                scrollAnimation.to = contentY;
                scrollAnimation.start();
            } else {
                form.contentY = contentY;
            }
        }
    }

    ShownInWindow {
        id: shownProbe
    }

    TaskDetailAttachmentViewerCover {
        screenModel: screenModel
        viewData: root.viewData
        attachments: root.attachments
        attachmentActions: root.attachmentActions
    }

    TaskDetailScreenPresentations {
        screen: root
    }

    NumberAnimation {
        id: scrollAnimation

        target: form
        property: "contentY"
        duration: 250
        easing.type: Easing.InOutCubic
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    ReadableWidth {
        anchors.fill: parent

        Text {
            id: heading

            x: root.Env.theme.spacing.large
            width: parent.width - 2 * root.Env.theme.spacing.large
            height: UIMetrics.minimumInteractiveSize
            y: root.Env.theme.spacing.medium
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            text: root.navigationTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: root.Env.theme.fonts.title
            color: root.Env.theme.text.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        AppStateView {
            objectName: Identifiers.appShell.taskDetailMissing
            anchors.fill: parent
            anchors.topMargin: heading.y + heading.height
            visible: !root.viewData.present
            variant: "error"
            title: root.texts.missingTitle
            message: root.texts.missingMessage
            primaryAction: ({
                    "label": root.texts.returnLabel,
                    "disabled": false
                })
            onPrimaryTriggered: screenModel.returnToTasks()
        }

        UIGroupedForm {
            id: form

            anchors.fill: parent
            anchors.topMargin: heading.y + heading.height
            visible: root.viewData.present
            Env.tint: root.Env.theme.accent.default

            TaskDetailContentSection {
                viewData: root.viewData
                title: root.title
                note: root.note
                titleError: root.titleError
                noteError: root.noteError
                statusSaving: root.statusSaving || root.deleting
                guideImageURL: root.guideImageURL
                readOnly: root.readOnly

                onTitleWritten: text => root.titleWritten(text)
                onNoteWritten: text => root.noteWritten(text)
                onTitleBlurred: screenModel.titleBlurred()
                onNoteBlurred: screenModel.noteBlurred()
                onStatusToggled: screenModel.statusToggled()
                onNoteURLFailed: screenModel.noteURLFailed()
            }

            TaskDetailPropertySection {
                enabled: !root.readOnly
                viewData: root.viewData
                schedule: root.schedule
                savedAssignees: root.savedAssignees
                pinSaving: root.pinSaving
                deleting: root.deleting
                screenModel: root.screenModel
            }

            UIFormSection {
                header: root.texts.subtasksTitle
                headerIdentifier: Identifiers.appShell.taskDetailSubtaskList
                // Read-only with no subtask there is nothing to show.
                visible: !root.readOnly || subtaskRows.count > 0

                UIFormRow {
                    id: subtaskInput

                    Layout.fillWidth: true
                    visible: !root.readOnly
                    showsSeparator: subtaskRows.count > 0
                    Component.onCompleted: screenModel.registerInput(
                                               Identifiers.appShell.taskDetailSubtask, subtaskInput)

                    TaskDetailInlineComposer {
                        width: parent.width
                        text: root.subtaskDraft
                        label: root.subtaskTexts.title
                        placeholder: root.subtaskTexts.placeholder
                        returnKeyType: TaskDetailViewRules.Done
                        inputIdentifier: Identifiers.appShell.taskDetailSubtask
                        maxLength: 300
                        saving: root.childSaving
                        keepsFocusOnSubmit: true
                        error: root.subtaskError

                        onTextCommitted: text => root.subtaskDraftWritten(text)
                        onSubmitted: screenModel.addSubtask()
                        onFocusGained: screenModel.focusGained(
                                           Identifiers.appShell.taskDetailSubtask)
                        onFocusLost: screenModel.subtaskInputBlurred()
                    }
                }

                // The open subtasks, then the completed ones.
                Repeater {
                    id: subtaskRows

                    model: screenModel.subtasks

                    TaskDetailSubtaskRow {
                        id: subtaskRow

                        required property int index
                        required property string rowID
                        required property var values
                        readonly property string editIdentifier: Identifiers.taskDetailSubtaskEdit(
                                                                     subtaskRow.rowID)

                        Layout.fillWidth: true
                        enabled: !root.readOnly
                        showsSeparator: subtaskRow.index < subtaskRows.count - 1
                        subtaskID: subtaskRow.rowID
                        text: subtaskRow.values.text
                        completed: subtaskRow.values.completed
                        saving: root.childSaving
                        editing: root.editingSubtaskID.length > 0
                                 && root.editingSubtaskID === subtaskRow.rowID
                        editDraft: root.subtaskEditDraft
                        editError: root.subtaskEditError
                        movesEarlier: !root.childSaving && subtaskRow.values.groupIndex > 0
                        movesLater: !root.childSaving
                                    && subtaskRow.values.groupIndex < subtaskRow.values.groupSize - 1
                        dropAction: payloads => screenModel.dropSubtask(payloads, subtaskRow.rowID,
                                                                        root.childSaving)

                        onEdit: screenModel.beginSubtaskEditing(subtaskRow.rowID)
                        onCommit: screenModel.commitSubtaskEditing(subtaskRow.rowID)
                        onToggle: screenModel.toggleSubtask(subtaskRow.rowID)
                        onDeleteRequested: screenModel.deleteSubtask(subtaskRow.rowID)
                        onMoveEarlier: screenModel.moveSubtask(subtaskRow.rowID, -1,
                                                               root.childSaving)
                        onMoveLater: screenModel.moveSubtask(subtaskRow.rowID, 1, root.childSaving)
                        onEditFocusGained: screenModel.focusGained(subtaskRow.editIdentifier)
                        onEditFocusLost: screenModel.focusLost(subtaskRow.editIdentifier)
                        onEditDraftWritten: text => root.subtaskEditDraftWritten(text)
                        Component.onCompleted: screenModel.registerInput(subtaskRow.editIdentifier,
                                                                         subtaskRow)
                    }
                }
            }

            TaskDetailAttachmentSection {
                screenModel: root.screenModel
                attachments: root.attachments
                attachmentActions: root.attachmentActions
                readOnly: root.readOnly
            }

            TaskDetailCommentSection {
                screenModel: root.screenModel
                commentDraft: root.commentDraft
                commentError: root.commentError
                childSaving: root.childSaving
                focusCommentID: root.focusCommentID

                onCommentDraftWritten: text => root.commentDraftWritten(text)
            }
        }
    }
}
