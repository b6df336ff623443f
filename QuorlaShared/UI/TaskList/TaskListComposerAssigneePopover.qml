pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The composer's assignee picker: a popup 320 wide above the composer (its parent), centred on
// it, without an arrow, as tall as its entries (at most 800; taller content scrolls). One entry
// per member, then inviting while offered and clearing while anyone is chosen; each closes the
// popup through the model, as Escape and a click outside do. In Arabic the rows run right to
// left, in every other language left to right, whatever the window does.
Popup {
    id: root

    required property TaskListComposerModel model

    readonly property bool wanted: root.model.focusState.assigneePopoverPresented
    // What assistive technology names the popup: what it picks, as its chip does.
    readonly property string title: root.model.texts.assignees

    width: TaskListComposerStyle.assigneePopoverWidth
    height: root.model.assigneePopoverHeight
    x: (parent.width - width) / 2
    y: -height - Env.theme.spacing.small
    padding: 0
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onWantedChanged: root.wanted ? root.open() : root.close()
    onClosed: root.model.focusState.assigneePopoverPresented = false

    background: Rectangle {
        color: Env.theme.surface.elevated
        radius: Env.theme.radius.surface
        border.width: 1
        border.color: Env.theme.border.default
    }

    contentItem: Flickable {
        id: scroller

        objectName: "app-shell-task-list-create-assignee-picker"
        LayoutMirroring.enabled: root.model.assigneesRightToLeft
        LayoutMirroring.childrenInherit: true
        clip: true
        contentHeight: entries.implicitHeight + 2 * Env.theme.spacing.medium
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: UIScrollBar {
            policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn
                                                             : ScrollBar.AsNeeded
        }

        Column {
            id: entries

            x: Env.theme.spacing.medium
            y: Env.theme.spacing.medium
            width: scroller.width - 2 * Env.theme.spacing.medium
            spacing: Env.theme.spacing.small

            Repeater {
                model: root.model.assignees

                TaskListComposerAssigneeEntry {
                    required property var modelData

                    width: entries.width
                    objectName: modelData.identifier
                    text: modelData.name
                    symbol: modelData.selected ? "checkmark.circle.fill" : "circle"
                    tint: modelData.selected ? Env.theme.accent.default : Env.theme.text.secondary
                    Accessible.selectable: true
                    Accessible.selected: modelData.selected

                    onClicked: root.model.toggleAssignee(modelData.userID)
                }
            }

            TaskListComposerAssigneeEntry {
                width: entries.width
                objectName: "app-shell-task-list-create-title-assignees-invite-members"
                visible: root.model.offersInviteMembers
                text: root.model.texts.invite
                tint: Env.theme.accent.default

                onClicked: root.model.inviteMembers(root.Env.activityShareAnchor)
            }

            TaskListComposerAssigneeEntry {
                width: entries.width
                objectName: "app-shell-task-list-create-title-assignees-clear"
                visible: root.model.clearsAssignees
                text: root.model.texts.none
                symbol: "xmark"
                tint: Env.theme.text.secondary

                onClicked: root.model.clearAssignees()
            }
        }
    }
}
