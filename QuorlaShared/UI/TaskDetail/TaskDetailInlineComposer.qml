import QtQuick
import Quorla.UI
import Quorla.UIKitText

// A one-line composer of the task detail: the input configured from the caller's values, the
// error under it ("<inputIdentifier>-error"), and the submit rule. The caller owns the text (it
// writes back what `textCommitted` hands it) and every decision about saving; the composer never
// clears the text. `error` empty shows no message. `textCenter` is the input's vertical centre.
Item {
    id: root

    required property string text
    required property string label
    required property string placeholder
    property int returnKeyType: TaskDetailViewRules.Default
    required property string inputIdentifier
    required property int maxLength
    required property bool saving
    property bool autofocus: false
    property bool keepsFocusOnSubmit: false
    property bool allowsInputWhileSaving: false
    property string error: ""
    property bool inputBlocked: false

    readonly property bool disabled: TaskDetailViewRules.inlineComposerDisabled(
        root.inputBlocked, root.saving, root.keepsFocusOnSubmit, root.allowsInputWhileSaving)
    readonly property real textCenter: input.y + input.height / 2

    signal textCommitted(string text)
    signal submitted
    signal focusGained
    signal focusLost

    // Return runs it: the input has committed its text, and given up focus unless it keeps it.
    function submit() {
        if (root.inputBlocked) {
            return;
        }
        if (TaskDetailViewRules.canSubmit(root.text, root.saving)) {
            root.submitted();
        }
    }

    implicitWidth: input.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column

        width: root.width
        spacing: Env.theme.spacing.xsmall

        MacTaskDetailInlineInput {
            id: input

            width: column.width
            text: root.text
            configuration: TaskDetailViewRules.inlineComposerConfiguration(
                root.label, root.placeholder, root.returnKeyType, root.inputIdentifier,
                root.maxLength, root.keepsFocusOnSubmit, root.disabled, Env.theme)
            autofocus: root.autofocus
            enabled: !root.disabled

            onTextCommitted: text => root.textCommitted(text)
            onSubmitted: root.submit()
            onFocusGained: root.focusGained()
            onFocusLost: root.focusLost()
        }

        InputValidationMessage {
            objectName: Identifiers.taskDetailInputError(root.inputIdentifier)
            width: column.width
            visible: root.error.length > 0
            message: root.error
        }
    }
}
