import QtQuick
import Quorla.UI

// Why the feature needs a linked account, with cancel and link. Shown while `presented`; any
// closing (a button, Escape) writes false through `presentedWritten`. Every text follows the
// environment's locale.
UIAlert {
    id: root

    required property bool presented
    // The explanation, in the environment's locale.
    required property translation message

    signal presentedWritten(bool presented)
    signal link

    visible: root.presented
    title: PromptTexts.accountLinkTitle(root.Env.appLocale)
    messageText: root.message.text(root.Env.appLocale)
    cancelText: PromptTexts.accountLinkCancel(root.Env.appLocale)
    confirmText: PromptTexts.accountLinkConfirm(root.Env.appLocale)
    cancelIdentifier: "app-shell-workspace-profile-link-account-cancel"
    confirmIdentifier: "app-shell-workspace-profile-link-account"
    onClosed: root.presentedWritten(false)
    onAccepted: root.link()
}
