import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// Whether product analytics may be collected. Shown while `presented`; cancel (or Escape) starts
// `choose(false)`, confirm `choose(true)`, each as a task of its own, and the prompt closes at
// once, writing false through `presentedWritten`; a click outside leaves it open. Every text
// follows the environment's locale.
Dialog {
    id: root

    required property bool presented
    required property asyncChoice choose

    signal presentedWritten(bool presented)

    visible: root.presented
    modal: true
    // An answer is asked for: a click beside the prompt does not close it, Escape declines.
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width : 420)
    title: PromptTexts.consentTitle(root.Env.appLocale)
    onClosed: root.presentedWritten(false)

    // The title and the buttons stand in the content, not in a header and a footer: a header or
    // footer whose height follows the dialog's width makes Qt's dialog measure itself in a loop.
    // Title, message and buttons wrap within the dialog's width (nothing is cut) and their
    // heights follow the texts alone.
    header: null
    contentWidth: root.availableWidth

    contentItem: Column {
        spacing: root.Env.theme.spacing.small

        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.theme.fonts.title
            color: root.Env.theme.text.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Text {
            width: parent.width
            text: PromptTexts.consentMessage(root.Env.appLocale)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.defaultFont
            color: root.Env.theme.text.primary
        }

        UIPromptButtons {
            width: parent.width
            cancelText: PromptTexts.consentCancel(root.Env.appLocale)
            confirmText: PromptTexts.consentConfirm(root.Env.appLocale)
            confirmIdentifier: ""
            onCancelled: root.reject()
            onConfirmed: root.accept()
        }
    }

    onRejected: root.choose.start(false)
    onAccepted: root.choose.start(true)
}
