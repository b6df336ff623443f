import QtQuick
import QtQuick.Layouts
import Quorla.UI
import Quorla.UIKitText

// The comment input of the task detail and its plus button, bottom-aligned: Return breaks the line
// and only the button sends. The caller owns the text (it writes back what `textCommitted` hands
// it); `submitAction` saves and answers whether the comment was taken, and a yes ends editing.
// `error` empty shows no message; with one the row gains 8 points below it.
Item {
    id: root

    required property string text
    required property bool saving
    property string error: ""
    property asyncAnswer submitAction
    property bool focused: false
    // Whether the running submission was started from the keyboard (the button held the focus).
    property bool submittedByKeyboard: false

    readonly property bool canSubmit: TaskDetailViewRules.canSubmit(root.text, root.saving)
    readonly property real textCenter: row.y + input.y + input.height / 2

    signal textCommitted(string text)
    signal focusGained
    signal focusLost

    function submit() {
        if (root.canSubmit) {
            root.submittedByKeyboard = submitButton.activeFocus;
            commentSubmission.start();
        }
    }

    implicitWidth: row.implicitWidth
    implicitHeight: column.implicitHeight

    TaskDetailCommentSubmission {
        id: commentSubmission

        answer: root.submitAction
        // The button held the focus of a keyboard user; with its draft taken it stays disabled
        // and the focus would be lost, so it goes to the field, ready for the next comment. (A
        // refused comment enables the button again, and the focus comes back to it.)
        onAccepted: root.focused = root.submittedByKeyboard
    }

    Column {
        id: column

        width: root.width
        spacing: Env.theme.spacing.xsmall

        Item {
            width: column.width
            implicitHeight: row.implicitHeight + (root.error.length > 0 ? 8 : 0)

            RowLayout {
                id: row

                width: parent.width
                spacing: Env.theme.spacing.small

                UIKitTextView {
                    id: input

                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignBottom
                    text: root.text
                    configuration: TaskDetailViewRules.commentComposerConfiguration(
                        Env.appLocale, root.saving, Env.theme)
                    minimumHeight: 44
                    maximumNumberOfLines: 5
                    focusBinding: root.focused
                    submission: commentSubmission.submission

                    onTextCommitted: text => root.textCommitted(text)
                    onFocusWritten: focused => root.focused = focused
                    onFocusGained: root.focusGained()
                    onFocusLost: root.focusLost()
                }

                UIInputSubmitButton {
                    id: submitButton

                    objectName: Identifiers.appShell.taskDetailCommentSubmit
                    Layout.alignment: Qt.AlignBottom
                    disabled: !root.canSubmit
                    label: TaskDetailViewRules.addCommentLabel(Env.appLocale)
                    submission: commentSubmission.submission
                    onSubmitted: root.submit()
                }
            }
        }

        InputValidationMessage {
            objectName: Identifiers.taskDetailInputError(Identifiers.appShell.taskDetailComment)
            width: column.width
            visible: root.error.length > 0
            message: root.error
        }
    }
}
