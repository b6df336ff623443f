import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quorla.UI

// A modal alert of the task detail screen in the window's overlay: up while `asked`, with
// `title`, `message` in the body font and the cancel then the destructive confirm button (in the
// error colour); the title and message are named `identifier` + "-title" and "-message". A button
// answers with `cancel` or `confirm`; Escape or a click outside closes it by itself, which answers
// `dismissed`.
Dialog {
    id: root

    required property bool asked
    required property string titleText
    required property string message
    required property string cancelText
    required property string confirmText
    required property string identifier
    required property string cancelIdentifier
    required property string confirmIdentifier

    signal cancel
    signal confirm
    signal dismissed

    property bool answered: false

    function follow() {
        // Not `visible`: a dialog still fading out opens again for a new question.
        if (root.asked && !root.opened) {
            root.answered = false;
            root.open();
        } else if (!root.asked && root.visible) {
            root.answered = true;
            root.close();
        }
    }

    function answer(confirmed) {
        root.answered = true;
        confirmed ? root.confirm() : root.cancel();
    }

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 2 * root.Env.theme.spacing.large : 420)
    // The heading, which names the dialog.
    title: root.titleText
    header: null
    contentWidth: root.availableWidth

    onAskedChanged: root.follow()
    Component.onCompleted: root.follow()
    onClosed: {
        if (!root.answered) {
            root.answered = true;
            root.dismissed();
        }
    }

    background: Rectangle {
        color: root.Env.theme.surface["default"]
        radius: root.Env.theme.radius.surface
    }

    contentItem: Column {
        spacing: root.Env.theme.spacing.small

        Text {
            objectName: root.identifier + "-title"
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
            objectName: root.identifier + "-message"
            width: parent.width
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.theme.fonts.body
            color: root.Env.theme.text.primary
        }

        UIPromptButtons {
            width: parent.width
            cancelText: root.cancelText
            confirmText: root.confirmText
            cancelIdentifier: root.cancelIdentifier
            confirmIdentifier: root.confirmIdentifier
            confirmDestructive: true
            onCancelled: root.answer(false)
            onConfirmed: root.answer(true)
        }
    }
}
