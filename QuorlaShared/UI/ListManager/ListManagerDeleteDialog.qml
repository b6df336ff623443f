pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorla.UI

// Whether to delete a list: with its tasks, after moving them (when another list can take
// them), or not at all. Escape is the cancel answer.
Dialog {
    id: root

    required property ListManagerScreenModel screen

    readonly property bool wanted: root.screen.deletePresented

    parent: T.Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 2 * root.Env.theme.spacing.large : 420)
    // The heading, which names the dialog.
    title: root.screen.deleteTitle
    header: null
    contentWidth: root.availableWidth
    onWantedChanged: root.wanted ? root.open() : root.close()
    onClosed: {
        if (root.screen.deletePresented) {
            root.screen.cancelDelete();
        }
    }

    background: Rectangle {
        color: root.Env.theme.surface["default"]
        radius: root.Env.theme.radius.surface
    }

    component DialogButton: UITextButton {
        id: button

        property color textColor: root.Env.theme.accent.default

        Layout.fillWidth: true
        font: root.Env.theme.fonts.body
        Accessible.name: button.text

        contentItem: Text {
            text: button.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: button.font
            color: button.textColor
        }

        background: Rectangle {
            implicitHeight: UIMetrics.minimumInteractiveSize
            radius: root.Env.theme.radius.control
            color: button.down ? root.Env.theme.surface.muted : root.Env.theme.surface.canvas
        }
    }

    contentItem: ColumnLayout {
        spacing: root.Env.theme.spacing.small

        Text {
            Layout.fillWidth: true
            objectName: Identifiers.listManager.screen + "-delete-title"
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
            objectName: Identifiers.listManager.screen + "-delete-message"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.screen.deleteMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.theme.fonts.body
            color: root.Env.theme.text.primary
        }

        DialogButton {
            objectName: Identifiers.listManager.deleteConfirm
            text: root.screen.deleteLabel
            textColor: root.Env.theme.status.error
            onClicked: root.screen.confirmDelete()
        }

        DialogButton {
            objectName: Identifiers.listManager.deleteMove
            visible: root.screen.canMoveBeforeDeleting
            text: root.screen.texts.deleteMoveLabel
            onClicked: root.screen.chooseDestinationBeforeDeleting()
        }

        DialogButton {
            objectName: Identifiers.listManager.screen + "-delete-cancel"
            text: root.screen.texts.deleteCancelLabel
            onClicked: root.screen.cancelDelete()
        }
    }
}
