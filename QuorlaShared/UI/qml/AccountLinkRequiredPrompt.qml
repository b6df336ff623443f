import QtQuick
import QtQuick.Controls
import Quorla.UI

// Why the feature needs a linked account, with cancel and link. Shown while `presented`; any
// closing (a button, Escape) writes false through `presentedWritten`. Every text follows the
// environment's locale.
Dialog {
    id: root

    required property bool presented
    // The explanation, in the environment's locale.
    required property translation message

    signal presentedWritten(bool presented)
    signal link

    visible: root.presented
    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width : 420)
    title: PromptTexts.accountLinkTitle(root.Env.appLocale)
    onClosed: root.presentedWritten(false)

    contentItem: Text {
        // Wraps within the dialog's fixed width, so its height follows the text alone.
        width: root.width - root.leftPadding - root.rightPadding
        text: root.message.text(root.Env.appLocale)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: root.Env.defaultFont
        color: root.Env.theme.text.primary
    }

    footer: DialogButtonBox {
        Button {
            text: PromptTexts.accountLinkCancel(root.Env.appLocale)
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }

        Button {
            objectName: "app-shell-workspace-profile-link-account"
            text: PromptTexts.accountLinkConfirm(root.Env.appLocale)
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onAccepted: root.link()
}
