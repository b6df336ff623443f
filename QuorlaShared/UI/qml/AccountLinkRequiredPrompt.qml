import QtQuick
import QtQuick.Controls.Basic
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
            text: root.message.text(root.Env.appLocale)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.defaultFont
            color: root.Env.theme.text.primary
        }

        UIPromptButtons {
            width: parent.width
            cancelText: PromptTexts.accountLinkCancel(root.Env.appLocale)
            confirmText: PromptTexts.accountLinkConfirm(root.Env.appLocale)
            cancelIdentifier: "app-shell-workspace-profile-link-account-cancel"
            confirmIdentifier: "app-shell-workspace-profile-link-account"
            onCancelled: root.reject()
            onConfirmed: root.accept()
        }
    }

    onAccepted: root.link()
}
