import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The two buttons of a prompt, cancel then confirm (turned round right to left): side by side
// while both labels fit, else one above the other across the whole width; a label wraps rather
// than being cut.
GridLayout {
    id: root

    required property string cancelText
    required property string confirmText
    property string cancelIdentifier: ""
    property string confirmIdentifier: ""
    // A confirmation that destroys something shows its label in the error colour.
    property bool confirmDestructive: false

    signal cancelled
    signal confirmed

    readonly property bool stacked: root.width > 0
                                    && root.width < cancel.implicitWidth + confirm.implicitWidth
                                    + root.columnSpacing

    columns: root.stacked ? 1 : 2
    columnSpacing: Env.theme.spacing.small
    rowSpacing: Env.theme.spacing.small

    component PromptButton: UITextButton {
        id: button

        property color labelColor: button.palette.buttonText

        Layout.fillWidth: true
        font: Env.theme.fonts.body
        Accessible.name: button.text

        contentItem: Text {
            text: button.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: button.font
            color: button.labelColor
        }
    }

    PromptButton {
        id: cancel

        objectName: root.cancelIdentifier
        text: root.cancelText
        onClicked: root.cancelled()
    }

    PromptButton {
        id: confirm

        objectName: root.confirmIdentifier
        text: root.confirmText
        labelColor: root.confirmDestructive ? Env.theme.status.error : confirm.palette.buttonText
        onClicked: root.confirmed()
    }
}
