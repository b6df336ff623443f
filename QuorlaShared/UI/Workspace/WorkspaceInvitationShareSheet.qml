import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The content of the invitation's share sheet: one button labelled with `message` as it is (never
// looked up as a catalog key). A press hands on the link alone, never the message: this desktop
// has no share picker, so the link goes to the clipboard, as text and as URL.
Item {
    id: root

    required property string message
    required property url url

    implicitHeight: share.implicitHeight + 2 * Env.theme.spacing.twoXlarge

    UIProminentButton {
        id: share

        objectName: "app-shell-workspace-invitation-share"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Env.theme.spacing.twoXlarge
        anchors.rightMargin: Env.theme.spacing.twoXlarge
        text: root.message
        // The message ends in a long link: it wraps, anywhere if it must, inside the button.
        contentItem: UIStandaloneButtonLabel {
            text: share.text
            color: share.labelColor
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            elide: Text.ElideNone
        }
        onClicked: ClipboardShare.shareURL(root.url)
    }
}
