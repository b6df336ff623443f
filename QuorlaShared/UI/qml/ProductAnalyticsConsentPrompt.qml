import QtQuick
import QtQuick.Controls
import Quorla.UI

// Whether product analytics may be collected. Shown while `presented`; cancel starts
// `choose(false)`, confirm `choose(true)`, each as a task of its own, and the prompt closes at
// once, writing false through `presentedWritten`. Every text follows the environment's locale.
Dialog {
    id: root

    required property bool presented
    required property asyncChoice choose

    signal presentedWritten(bool presented)

    visible: root.presented
    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width : 420)
    title: PromptTexts.consentTitle(root.Env.appLocale)
    onClosed: root.presentedWritten(false)

    contentItem: Text {
        // Wraps within the dialog's fixed width, so its height follows the text alone.
        width: root.width - root.leftPadding - root.rightPadding
        text: PromptTexts.consentMessage(root.Env.appLocale)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: root.Env.defaultFont
        color: root.Env.theme.text.primary
    }

    footer: DialogButtonBox {
        Button {
            text: PromptTexts.consentCancel(root.Env.appLocale)
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }

        Button {
            text: PromptTexts.consentConfirm(root.Env.appLocale)
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onRejected: root.choose.start(false)
    onAccepted: root.choose.start(true)
}
