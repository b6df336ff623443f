import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quorla.UI

// An alert over the window in the app's own look (a rounded card of the theme's surface): the
// title, the message, then cancel and confirm (UIPromptButtons). Either button, or Escape as
// cancel, closes it; a click beside it does not. With an `objectName` its title and message are
// named after it ("-title", "-message"), so that a probe of the window finds the alert.
Dialog {
    id: root

    property string messageText: ""
    required property string cancelText
    required property string confirmText
    // The buttons' identifiers; none by default.
    property string cancelIdentifier: ""
    property string confirmIdentifier: ""
    // A confirmation that destroys something shows its label in the error colour.
    property bool confirmDestructive: false

    signal cancelled
    signal confirmed

    parent: T.Overlay.overlay
    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 2 * root.Env.theme.spacing.large : 420)
    // The title and the buttons stand in the content, not in a header and a footer: a header or
    // footer whose height follows the dialog's width makes Qt's dialog measure itself in a loop.
    // Title, message and buttons wrap within the dialog's width (nothing is cut).
    header: null
    contentWidth: root.availableWidth
    onRejected: root.cancelled()

    background: Rectangle {
        color: root.Env.theme.surface["default"]
        radius: root.Env.theme.radius.surface
        border.width: 1
        border.color: root.Env.theme.border.default
    }

    contentItem: Column {
        spacing: Env.theme.spacing.small

        Text {
            objectName: root.objectName !== "" ? root.objectName + "-title" : ""
            width: root.availableWidth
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
            objectName: root.objectName !== "" ? root.objectName + "-message" : ""
            width: root.availableWidth
            visible: text !== ""
            text: root.messageText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Env.defaultFont
            color: Env.theme.text.primary
            // In the accessible tree, so a reader hears what is asked before the buttons.
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        // Apart from the text, as the screens' own buttons stand.
        Item {
            width: 1
            height: Env.theme.spacing.xsmall
        }

        UIPromptButtons {
            width: root.availableWidth
            cancelText: root.cancelText
            confirmText: root.confirmText
            confirmDestructive: root.confirmDestructive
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
