import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The content of the invitation's share sheet: one button labelled with `message` as it is (never
// looked up as a catalog key). A press hands on the link alone, never the message: this desktop
// has no share picker, so the link goes to the clipboard, as text and as URL. The line under the
// button says that a click copies the link, and once it has, that the link was copied; a new link
// starts again with what a click does.
Item {
    id: root

    required property string message
    required property url url
    // The link this sheet put on the clipboard last.
    property url copiedURL: ""
    readonly property bool copied: root.copiedURL.toString() !== ""
                                   && root.copiedURL === root.url
    readonly property var texts: WorkspaceSettingsRules.texts(root.Env.appLocale)

    implicitHeight: content.implicitHeight + 2 * Env.theme.spacing.twoXlarge

    Column {
        id: content

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: Env.theme.spacing.twoXlarge
        anchors.rightMargin: Env.theme.spacing.twoXlarge
        spacing: Env.theme.spacing.medium

        UIProminentButton {
            id: share

            objectName: "app-shell-workspace-invitation-share"
            width: parent.width
            text: root.message
            // The message ends in a long link: it wraps, anywhere if it must, inside the button.
            contentItem: UIStandaloneButtonLabel {
                text: share.text
                color: share.labelColor
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                elide: Text.ElideNone
            }
            Accessible.description: status.text
            onClicked: {
                ClipboardShare.shareURL(root.url);
                root.copiedURL = root.url;
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Env.theme.spacing.xsmall

            Image {
                visible: root.copied
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                sourceSize: Qt.size(width * 2, height * 2)
                fillMode: Image.PreserveAspectFit
                source: UIImages.tinted("checkmark", root.Env.theme.status.success)
                Accessible.ignored: true
            }

            Text {
                id: status

                objectName: "app-shell-workspace-invitation-share-status"
                width: Math.min(implicitWidth, content.width - (root.copied ? 18 : 0))
                text: root.copied ? root.texts.shareCopied : root.texts.shareCopyHint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: Env.theme.fonts.meta
                color: root.copied ? Env.theme.text.primary : Env.theme.text.secondary
                Accessible.role: Accessible.StaticText
                Accessible.name: status.text

                onTextChanged: LiveAnnouncement.nameChanged(status)
            }
        }
    }
}
