import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The form row of the profile the user will have in a workspace: the avatar (when given, small,
// showing `draftImageData` while it decodes), the display name verbatim or "Edit your profile"
// when it is empty, and the chevron. The whole row is one button; a press emits `edit`.
UIButton {
    id: root

    required property string displayName
    // A taskListAvatar, or undefined for none.
    property var avatar: undefined
    property var draftImageData: undefined

    signal edit

    readonly property real chevronSide: 13
    readonly property string shownName: root.displayName.length > 0
                                        ? root.displayName
                                        : WorkspaceProfileViewRules.texts(Env.appLocale).profileEdit

    objectName: Identifiers.appShell.workspaceProfileEdit
    implicitWidth: formRow.implicitWidth
    implicitHeight: formRow.implicitHeight
    text: root.shownName
    Accessible.role: Accessible.Button
    Accessible.name: root.shownName
    // The section's surface is the row's background.
    background: null
    contentItem: Item {}

    onClicked: root.edit()

    UIFormRow {
        id: formRow

        anchors.fill: parent
        showsSeparator: false
        contentImplicitWidth: layout.implicitWidth
        contentImplicitHeight: layout.implicitHeight

        RowLayout {
            id: layout

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Env.theme.spacing.medium
            opacity: root.pressed ? 0.6 : 1

            Loader {
                active: root.avatar !== undefined && root.avatar !== null
                visible: active
                sourceComponent: WorkspaceMembershipAvatarView {
                    avatar: root.avatar
                    draftImageData: root.draftImageData
                    size: AvatarSize.Small
                    accessibilityIdentifier: Identifiers.appShell.workspaceProfileCurrentAvatar
                }
            }

            Text {
                objectName: Identifiers.appShell.workspaceProfileEdit + "-text"
                Layout.fillWidth: true
                text: root.shownName
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: Env.theme.fonts.body
                color: Env.theme.text.primary
            }

            // The row's spacing (12) keeps the chevron at least 8 from the name.
            Image {
                Layout.preferredWidth: root.chevronSide
                Layout.preferredHeight: root.chevronSide
                sourceSize: Qt.size(root.chevronSide * 2, root.chevronSide * 2)
                fillMode: Image.PreserveAspectFit
                mirror: root.LayoutMirroring.enabled
                source: UIImages.tinted("chevron.right", Env.theme.text.secondary)
                Accessible.ignored: true
            }
        }
    }
}
