pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The members who have not joined the workspace yet, each by name or as the unnamed member (made
// only while `flickable` shows them; one who stays keeps the row), then the row that copies the
// joining instructions, naming `workspaceName` or else `name` as it is at the press, to the
// clipboard (this desktop has no share picker); never disabled. Under it the footer.
ColumnLayout {
    id: root

    required property Flickable flickable
    required property var pendingMembers
    // A text, or undefined to name the workspace by `name`.
    required property var workspaceName
    required property string name

    readonly property var texts: WorkspaceSettingsRules.texts(Env.appLocale)

    Layout.fillWidth: true
    spacing: Env.theme.spacing.xsmall

    UIFormSection {
        header: root.texts.pendingMembersHeading
        headerIdentifier: Identifiers.appShell.workspaceSettingsPendingMembers

        UIFormLazyRows {
            flickable: root.flickable
            model: UIKeyedRowsModel {
                rows: root.pendingMembers
            }

            delegate: UIFormRow {
                id: pendingRow

                required property var row

                width: ListView.view.width
                contentImplicitHeight: name.implicitHeight

                Text {
                    id: name

                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: WorkspaceSettingsRules.pendingMemberName(pendingRow.row, Env.appLocale)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: Env.theme.fonts.body
                    color: Env.theme.text.primary
                }
            }
        }

        UIButton {
            id: share

            objectName: Identifiers.appShell.workspaceSettingsPendingMembersShare
            Layout.fillWidth: true
            implicitHeight: shareRow.implicitHeight
            text: root.texts.pendingMembersShare
            Accessible.role: Accessible.Button
            Accessible.name: share.text
            background: null
            contentItem: Item {}
            onClicked: ClipboardShare.shareText(WorkspaceSettingsRules.pendingMembersShareText(
                                                    Env.appLocale, root.workspaceName, root.name))

            UIFormRow {
                id: shareRow

                anchors.fill: parent
                showsSeparator: false
                contentImplicitHeight: shareLabel.implicitHeight

                Text {
                    id: shareLabel

                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: share.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: Env.theme.fonts.body
                    color: Env.theme.text.accent
                    opacity: share.pressed ? 0.6 : 1
                }
            }
        }
    }

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: Env.theme.spacing.large
        Layout.rightMargin: Env.theme.spacing.large
        text: root.texts.pendingMembersFooter
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font: Env.theme.fonts.meta
        color: Env.theme.text.secondary
    }
}
