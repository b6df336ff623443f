import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// Asks before every completed task of a list is reopened. Shown exactly while `count` (the host's
// confirmation count, or undefined) is a number: its own closing writes nothing, and the host
// clears the count on `cancel` or `confirm` (a count left in place shows it again). Escape is
// cancel, from the moment it opens.
Dialog {
    id: root

    property var count: undefined

    signal cancel
    signal confirm

    readonly property bool asked: root.count !== undefined && root.count !== null

    function follow() {
        if (root.asked && !root.visible) {
            root.open();
        } else if (!root.asked && root.visible) {
            root.close();
        }
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width : 420)
    title: TaskListCompletedTexts.reopenAllTitle(root.Env.appLocale, root.asked ? root.count : 0)

    onAskedChanged: root.follow()
    Component.onCompleted: root.follow()
    // A button closes the dialog before the host answers; a count still in place opens it again.
    onClosed: Qt.callLater(root.follow)

    // As in the other prompts: the title and the buttons stand in the content, so the dialog's
    // height follows the texts alone.
    header: null
    contentWidth: root.availableWidth

    contentItem: Column {
        spacing: root.Env.theme.spacing.small

        Text {
            objectName: "app-shell-task-list-tasks-completed-reopen-all-title"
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
            objectName: "app-shell-task-list-tasks-completed-reopen-all-message"
            width: parent.width
            text: TaskListCompletedTexts.reopenAllMessage(root.Env.appLocale)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.defaultFont
            color: root.Env.theme.text.primary
        }

        UIPromptButtons {
            width: parent.width
            cancelText: TaskListCompletedTexts.cancel(root.Env.appLocale)
            confirmText: TaskListCompletedTexts.reopenAllConfirm(root.Env.appLocale)
            cancelIdentifier: "app-shell-task-list-tasks-completed-reopen-all-cancel"
            confirmIdentifier: "app-shell-task-list-tasks-completed-reopen-all-confirm"
            onCancelled: root.reject()
            onConfirmed: root.accept()
        }
    }

    onAccepted: root.confirm()
    onRejected: root.cancel()
}
