import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quorla.UI
import Quorla.App

// Asks before a task is deleted: shown while `taskID` is set; confirm deletes it through the
// host, cancel and Escape leave it. Either answer clears `taskID`.
Dialog {
    id: root

    required property RootTaskListHost host
    property string taskID: ""

    readonly property bool asked: root.taskID !== ""

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 2 * root.Env.theme.spacing.large : 420)
    header: null
    contentWidth: root.availableWidth

    onAskedChanged: root.asked ? root.open() : root.close()
    onClosed: root.taskID = ""

    background: Rectangle {
        color: root.Env.theme.surface["default"]
        radius: root.Env.theme.radius.surface
    }

    contentItem: Column {
        spacing: root.Env.theme.spacing.small

        Text {
            objectName: "app-shell-task-list-tasks-delete-title"
            width: parent.width
            text: root.host.text("taskDetail.deleteDialogTitle")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: root.Env.theme.fonts.title
            color: root.Env.theme.text.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Text {
            width: parent.width
            text: root.host.text("taskDetail.deleteDialogMessage")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: root.Env.defaultFont
            color: root.Env.theme.text.primary
        }

        UIPromptButtons {
            width: parent.width
            cancelText: root.host.text("taskDetail.deleteCancelLabel")
            confirmText: root.host.text("taskDetail.deleteConfirmLabel")
            cancelIdentifier: "app-shell-task-list-tasks-delete-cancel"
            confirmIdentifier: "app-shell-task-list-tasks-delete-confirm"
            confirmDestructive: true
            onCancelled: root.close()
            onConfirmed: {
                const taskID = root.taskID;
                root.close();
                root.host.deleteTask(taskID);
            }
        }
    }
}
