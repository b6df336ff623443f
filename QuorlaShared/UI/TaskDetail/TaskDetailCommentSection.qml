pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorla.UI

// The task detail's comments, in the host's order, the one `focusCommentID` names highlighted,
// then the comment composer. It keeps no state: Delete on an own comment and the composer's
// submission go to the screen's model, whose rows carry each comment's header with its time.
UIFormSection {
    id: root

    required property TaskDetailScreenModel screenModel
    required property string commentDraft
    property string commentError: ""
    property bool childSaving: false
    property string focusCommentID: ""

    signal commentDraftWritten(string text)

    header: TaskDetailViewRules.screenTexts(Env.appLocale).commentsTitle

    Repeater {
        model: root.screenModel.comments

        TaskDetailCommentRow {
            id: commentRow

            required property int index
            required property string rowID
            required property var values

            Layout.fillWidth: true
            first: commentRow.index === 0
            commentID: commentRow.rowID
            header: commentRow.values.header
            text: commentRow.values.text
            isOwn: commentRow.values.isOwn
            highlighted: root.focusCommentID.length > 0 && root.focusCommentID === commentRow.rowID
            saving: root.childSaving
            onDeleteRequested: root.screenModel.deleteComment(commentRow.rowID)
            Component.onCompleted: root.screenModel.registerComment(commentRow.rowID, commentRow)
        }
    }

    UIFormRow {
        id: commentInput

        Layout.fillWidth: true
        showsSeparator: false
        Component.onCompleted: root.screenModel.registerInput(Identifiers.appShell.taskDetailComment,
                                                              commentInput)

        TaskDetailCommentComposer {
            width: parent.width
            text: root.commentDraft
            saving: root.childSaving
            error: root.commentError
            submitAction: root.screenModel.addComment

            onTextCommitted: text => root.commentDraftWritten(text)
            onFocusGained: root.screenModel.focusGained(Identifiers.appShell.taskDetailComment)
            onFocusLost: root.screenModel.focusLost(Identifiers.appShell.taskDetailComment)
        }
    }
}
