import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// Asks before a task is deleted: up while `taskID` (the screen's deletion awaiting confirmation)
// is not "". Cancel and Escape emit `cancel`; Delete, in the error colour, emits `confirm`; a
// close without either answer is a cancel. The screen clears `taskID` on either.
Dialog {
    id: root

    property string taskID: ""

    signal cancel
    signal confirm

    readonly property bool asked: root.taskID !== ""
    property bool answered: false

    function follow() {
        if (root.asked && !root.visible) {
            root.answered = false;
            root.open();
        } else if (!root.asked && root.visible) {
            root.answered = true;
            root.close();
        }
    }

    function answer(confirmed) {
        root.answered = true;
        root.close();
        confirmed ? root.confirm() : root.cancel();
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    // The heading, which names the dialog.
    title: TaskListMenuTexts.deleteTitle(root.Env.appLocale)
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 2 * root.Env.theme.spacing.large : 420)
    header: null
    contentWidth: root.availableWidth

    onAskedChanged: root.follow()
    Component.onCompleted: root.follow()
    onClosed: {
        if (!root.answered) {
            root.answered = true;
            root.cancel();
        }
    }

    background: Rectangle {
        color: root.Env.theme.surface["default"]
        radius: root.Env.theme.radius.surface
    }

    contentItem: Column {
        spacing: root.Env.theme.spacing.small

        Text {
            objectName: "app-shell-task-list-tasks-delete-title"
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
            objectName: "app-shell-task-list-tasks-delete-message"
            width: parent.width
            text: TaskListMenuTexts.deleteMessage(root.Env.appLocale)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.defaultFont
            color: root.Env.theme.text.primary
        }

        UIPromptButtons {
            width: parent.width
            cancelText: TaskListMenuTexts.deleteCancel(root.Env.appLocale)
            confirmText: TaskListMenuTexts.deleteConfirm(root.Env.appLocale)
            cancelIdentifier: "app-shell-task-list-tasks-delete-cancel"
            confirmIdentifier: "app-shell-task-list-tasks-delete-confirm"
            confirmDestructive: true
            onCancelled: root.answer(false)
            onConfirmed: root.answer(true)
        }
    }
}
