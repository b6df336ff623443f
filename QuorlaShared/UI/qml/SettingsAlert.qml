import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quorla.UI

// A confirmation over the window: title, message, then cancel and a destructive confirm. Either
// button, or Escape (as cancel), closes it; `closed` follows every way it closes.
Dialog {
    id: root

    required property string message
    required property string cancelText
    required property string confirmText
    // The buttons' identifiers; none by default.
    property string cancelIdentifier: ""
    property string confirmIdentifier: ""

    signal cancelled
    signal confirmed

    parent: T.Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width : 420)
    header: null
    contentWidth: root.availableWidth
    onRejected: root.cancelled()

    contentItem: Column {
        spacing: Env.theme.spacing.small

        Text {
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Env.theme.fonts.title
            color: Env.theme.text.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Text {
            width: parent.width
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Env.defaultFont
            color: Env.theme.text.primary
        }

        UIPromptButtons {
            width: parent.width
            cancelText: root.cancelText
            confirmText: root.confirmText
            confirmDestructive: true
            cancelIdentifier: root.cancelIdentifier
            confirmIdentifier: root.confirmIdentifier
            onCancelled: root.reject()
            onConfirmed: {
                root.confirmed();
                root.accept();
            }
        }
    }
}
