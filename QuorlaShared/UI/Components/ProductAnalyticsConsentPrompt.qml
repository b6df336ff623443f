import QtQuick
import Quorla.UI

// Whether product analytics may be collected. Shown while `presented`; cancel (or Escape) starts
// `choose(false)`, confirm `choose(true)`, each as a task of its own, and the prompt closes at
// once, writing false through `presentedWritten`; a click outside leaves it open. Every text
// follows the environment's locale; its buttons are "<objectName>-decline" and "-allow".
UIAlert {
    id: root

    required property bool presented
    required property asyncChoice choose

    signal presentedWritten(bool presented)

    visible: root.presented
    title: PromptTexts.consentTitle(root.Env.appLocale)
    messageText: PromptTexts.consentMessage(root.Env.appLocale)
    cancelText: PromptTexts.consentCancel(root.Env.appLocale)
    confirmText: PromptTexts.consentConfirm(root.Env.appLocale)
    cancelIdentifier: root.objectName !== "" ? root.objectName + "-decline" : ""
    confirmIdentifier: root.objectName !== "" ? root.objectName + "-allow" : ""
    onClosed: root.presentedWritten(false)
    onRejected: root.choose.start(false)
    onAccepted: root.choose.start(true)
}
