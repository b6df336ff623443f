pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The batch assignee sheet's member strip: one avatar button per member of `screen`, in member
// order, in a row that scrolls sideways when wider than its place. A member on every task has a
// check mark over the avatar's bottom-trailing corner and is selected for screen readers; a member
// on only some tasks looks like one on none. A press puts the member on every task, or takes them
// off every task when they were on all.
UIFormRow {
    id: root

    required property BatchAssigneeSelectionScreenModel screen

    contentImplicitHeight: strip.height

    // A list, so that only the members on screen have views.
    ListView {
        id: strip

        width: parent.width
        height: Math.max(UIMetrics.minimumInteractiveSize,
                         WorkspaceAvatarMetrics.of(AvatarSize.Small).side)
        orientation: ListView.Horizontal
        spacing: root.Env.theme.spacing.small
        boundsBehavior: Flickable.StopAtBounds
        interactive: strip.contentWidth > strip.width
        model: root.screen.strip

        delegate: UIButton {
            id: member

            required property string rowID
            required property var values
            readonly property bool selected: member.values.selected

            objectName: Identifiers.batchAssigneesAll(member.rowID)
            width: Math.max(UIMetrics.minimumInteractiveSize, avatar.implicitWidth)
            height: strip.height
            padding: 0
            Accessible.role: Accessible.Button
            Accessible.name: member.values.displayName
            Accessible.selected: member.selected

            background: Rectangle {
                color: "transparent"
                radius: width / 2
                border.width: member.visualFocus ? 2 : 0
                border.color: member.Env.theme.border.focus
            }
            contentItem: Item {}

            onClicked: root.screen.toggleAll(member.rowID)

            WorkspaceMembershipAvatarView {
                id: avatar

                anchors.centerIn: parent
                avatar: member.values.avatar
                size: AvatarSize.Small
                accessibilityIdentifier: Identifiers.batchAssigneesAllAvatar(member.rowID)
            }

            // The button's selected state says it.
            Item {
                objectName: member.objectName + "-checkmark"
                anchors.right: avatar.right
                anchors.bottom: avatar.bottom
                width: 14
                height: 14
                visible: member.selected
                Accessible.ignored: true

                Image {
                    anchors.fill: parent
                    sourceSize: Qt.size(28, 28)
                    source: UIImages.tinted("checkmark.circle.fill.disc",
                                            member.Env.theme.accent["default"])
                }

                Image {
                    anchors.fill: parent
                    sourceSize: Qt.size(28, 28)
                    source: UIImages.tinted("checkmark.circle.fill.check",
                                            member.Env.theme.accent.onAccent)
                }
            }
        }
    }
}
