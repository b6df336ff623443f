pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorla.UI

// The members section of the workspace settings: one row per member in the given order (made
// only while `flickable` shows it; a member who stays keeps the row), then, when `canInvite`, the
// invitation row, which records where it is into `invitationAnchor`; the
// footer explaining the conversion only when `canInvite` and `personal`. The rows' requests
// and the invitation press go out as signals.
ColumnLayout {
    id: root

    required property Flickable flickable
    required property var members
    required property bool personal
    required property bool canInvite
    required property bool busy
    required property UIPresentationAnchor invitationAnchor

    signal removeRequested(workspaceMemberRow member)
    signal profileEditRequested
    signal invite

    readonly property var texts: WorkspaceSettingsRules.texts(Env.appLocale)

    Layout.fillWidth: true
    spacing: Env.theme.spacing.xsmall

    UIFormSection {
        header: root.texts.membersHeading
        headerIdentifier: Identifiers.appShell.workspaceSettingsMembers

        UIFormLazyRows {
            flickable: root.flickable
            model: UIKeyedRowsModel {
                rows: root.members
            }

            delegate: WorkspaceSettingsMemberRow {
                required property var row
                required property int index

                width: ListView.view.width
                member: row
                busy: root.busy
                showsSeparator: index < root.members.length - 1 || root.canInvite
                onRemoveRequested: member => root.removeRequested(member)
                onProfileEditRequested: root.profileEditRequested()
            }
        }

        TaskDetailAddRow {
            objectName: Identifiers.appShell.workspaceSettingsInvite
            Layout.fillWidth: true
            visible: root.canInvite
            showsSeparator: false
            label: root.texts.createInvitation
            busy: root.busy
            enabled: !root.busy
            // The section's own surface, rounded at its last row.
            background: null
            onClicked: root.invite()

            UIPresentationAnchorView {
                anchor: root.invitationAnchor
            }
        }
    }

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: Env.theme.spacing.large
        Layout.rightMargin: Env.theme.spacing.large
        visible: root.canInvite && root.personal
        text: root.texts.personalConversionMessage
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font: Env.theme.fonts.meta
        color: Env.theme.text.secondary
    }
}
