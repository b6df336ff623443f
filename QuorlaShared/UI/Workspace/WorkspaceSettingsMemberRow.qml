pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// One member of the workspace settings: the small avatar, the name ("{name} (you)" for the
// current user), and, when the row offers an action, the "ellipsis" button whose menu holds that
// one item. The separator starts under the name. An item only asks, a loop turn after the menu's
// own event: `removeRequested` or `profileEditRequested`.
UIFormRow {
    id: root

    required property workspaceMemberRow member
    property bool busy: false

    signal removeRequested(workspaceMemberRow member)
    signal profileEditRequested

    readonly property real avatarSide: WorkspaceAvatarMetrics.of(AvatarSize.Small).side
    readonly property bool hasMenu: root.member.action !== ""

    readonly property string memberName: WorkspaceSettingsRules.memberName(root.member,
                                                                         Env.appLocale)

    leadingInset: root.horizontalInset + Env.theme.spacing.medium + root.avatarSide
    contentImplicitHeight: layout.implicitHeight
    // One list item named by the member, holding the menu.
    Accessible.role: Accessible.ListItem
    Accessible.name: root.memberName

    RowLayout {
        id: layout

        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: Env.theme.spacing.medium

        WorkspaceMembershipAvatarView {
            Layout.alignment: Qt.AlignVCenter
            avatar: root.member.avatar
            size: AvatarSize.Small
            accessibilityIdentifier: WorkspaceSettingsRules.memberAvatarIdentifier(
                                         root.member.id)
        }

        Text {
            Layout.fillWidth: true
            text: root.memberName
            textFormat: Text.PlainText
            // The row's name already.
            Accessible.ignored: true
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Env.theme.fonts.body
            color: Env.theme.text.primary
        }

        // The flexible space before the menu, never narrower than `small`.
        Item {
            Layout.minimumWidth: Env.theme.spacing.small
            Layout.preferredWidth: Env.theme.spacing.small
        }

        UIIconButton {
            id: menuButton

            objectName: Identifiers.workspaceMemberMenu(root.member.id)
            Layout.alignment: Qt.AlignVCenter
            visible: root.hasMenu
            symbol: "ellipsis"
            tint: Env.theme.accent.default
            text: WorkspaceSettingsRules.memberActionsLabel(root.member, Env.appLocale)
            enabled: !root.busy
            onClicked: menu.open()

            Menu {
                id: menu

                y: menuButton.height
                padding: Env.theme.spacing.xsmall

                background: Rectangle {
                    implicitWidth: 220
                    color: Env.theme.surface["default"]
                    radius: Env.theme.radius.surface
                    border.width: 1
                    border.color: Env.theme.border["default"]
                }

                UIMenuItem {
                    id: item

                    readonly property bool removes: root.member.action === "removeMember"
                    readonly property color tint: item.removes ? Env.theme.status.error
                                                               : Env.theme.text.primary

                    objectName: item.removes ? Identifiers.workspaceMemberRemove(root.member.id)
                                             : Identifiers.appShell.workspaceProfileEdit
                    text: item.removes ? WorkspaceSettingsRules.texts(Env.appLocale).removeMember
                                       : WorkspaceSettingsRules.texts(Env.appLocale).profileEdit
                    font: Env.theme.fonts.body
                    Accessible.name: text
                    onTriggered: {
                        const member = root.member;
                        item.removes ? Qt.callLater(() => root.removeRequested(member))
                                     : Qt.callLater(() => root.profileEditRequested());
                    }

                    contentItem: RowLayout {
                        spacing: Env.theme.spacing.small

                        Image {
                            Layout.preferredWidth: 20
                            Layout.preferredHeight: 20
                            sourceSize: Qt.size(40, 40)
                            fillMode: Image.PreserveAspectFit
                            source: UIImages.tinted(item.removes ? "person.crop.circle.badge.minus"
                                                                 : "person.crop.circle", item.tint)
                            Accessible.ignored: true
                        }

                        Text {
                            Layout.fillWidth: true
                            text: item.text
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignLeft
                            verticalAlignment: Text.AlignVCenter
                            font: item.font
                            color: item.tint
                        }
                    }

                    background: Rectangle {
                        implicitHeight: UIMetrics.minimumInteractiveSize
                        radius: Env.theme.radius.control
                        color: item.highlighted ? Env.theme.surface.muted : "transparent"
                    }
                }
            }
        }
    }
}
