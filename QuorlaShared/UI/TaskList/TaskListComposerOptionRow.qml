pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The composer's option chips under its input: the list (only with a selected list), the due
// phrase recognised in the text (only while there is one), the due and the assignees, scrolling
// sideways when they do not fit, 16 in from the card's edges. The list's title is cut only where
// the row has no room left for it, and never below the composer's list title width. The
// list and due chips open their menus above them, holding the input's focus meanwhile; the
// assignee chip opens the composer's popover. A click on a chip leaves the input its focus. While
// a task is being created the row is dimmed and takes nothing. Every choice goes through the
// model.
Flickable {
    id: root

    required property TaskListComposerModel model
    // The width the list chip's title may take: what the row leaves beside the other chips.
    readonly property real listTitleRoom: {
        let taken = 2 * Env.theme.spacing.large + listChip.symbolChromeWidth;
        for (const chip of [suggestionChip, dueChip, assigneeChip]) {
            if (chip.visible) {
                taken += chip.implicitWidth + chips.spacing;
            }
        }
        return root.width - taken;
    }

    implicitHeight: chips.implicitHeight
    contentWidth: chips.implicitWidth + 2 * Env.theme.spacing.large
    contentHeight: chips.implicitHeight
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    enabled: !root.model.creating
    opacity: root.model.creating ? TaskListComposerStyle.creatingOpacity : 1

    Row {
        id: chips

        x: root.LayoutMirroring.enabled
           ? Math.max(root.width, root.contentWidth) - chips.width - Env.theme.spacing.large
           : Env.theme.spacing.large
        spacing: Env.theme.spacing.small

        TaskListComposerChipButton {
            id: listChip

            objectName: "app-shell-task-list-create-title-list"
            visible: root.model.listChipShown
            title: root.model.listChipTitle
            symbol: "list.bullet"
            chipSelected: true
            maxTextWidth: Math.max(TaskListComposerStyle.listTitleMaximumWidth, root.listTitleRoom)
            label: root.model.texts.list
            value: root.model.listChipTitle
            Accessible.role: Accessible.ButtonMenu

            onClicked: listMenu.show()

            TaskListComposerOptionMenu {
                id: listMenu

                composer: root.model

                Repeater {
                    model: root.model.lists

                    UIMenuItem {
                        id: listEntry

                        required property var modelData

                        objectName: listEntry.modelData.identifier
                        text: listEntry.modelData.label
                        icon.source: listEntry.modelData.selected
                                     ? UIImages.tinted("checkmark", listEntry.palette.windowText)
                                     : ""
                        Accessible.name: listEntry.modelData.label
                        Accessible.selectable: true
                        Accessible.selected: listEntry.modelData.selected

                        onTriggered: root.model.selectList(listEntry.modelData.id)
                    }
                }
            }
        }

        // The due phrase typed, offered where the person looks while typing; a second click
        // takes it back and the phrase returns to the text.
        TaskListComposerChipButton {
            id: suggestionChip

            objectName: "app-shell-task-list-quick-due-chip"
            visible: root.model.suggestion !== undefined
            title: visible ? root.model.suggestion.label : ""
            symbol: "sparkles"
            chipSelected: visible && root.model.suggestion.selected
            label: visible ? root.model.suggestion.accessibilityName : ""
            Accessible.checkable: true
            Accessible.checked: chipSelected

            onClicked: root.model.toggleSuggestion()
        }

        TaskListComposerChipButton {
            id: dueChip

            objectName: "app-shell-task-list-create-title-due"
            title: root.model.dueChipTitle
            symbol: "calendar"
            chipSelected: root.model.hasDue
            label: root.model.texts.due
            value: root.model.dueAccessibilityValue
            Accessible.role: Accessible.ButtonMenu

            onClicked: dueMenu.show()

            TaskListComposerOptionMenu {
                id: dueMenu

                composer: root.model

                Repeater {
                    model: root.model.dueMenu

                    UIMenuItem {
                        id: dueEntry

                        required property var modelData
                        required property int index

                        objectName: dueEntry.modelData.identifier
                        text: dueEntry.modelData.text
                        icon.source: UIImages.tinted(dueEntry.modelData.symbol,
                                                     dueEntry.palette.windowText)
                        Accessible.name: dueEntry.modelData.accessibilityName
                        Accessible.description: dueEntry.modelData.hint

                        // After the menu has closed: choosing a date opens a sheet.
                        onTriggered: Qt.callLater(root.model.chooseDueEntry, dueEntry.index)
                    }
                }
            }
        }

        TaskListComposerChipButton {
            id: assigneeChip

            objectName: "app-shell-task-list-create-title-assignees"
            title: root.model.assigneeChipTitle
            symbol: "person"
            chipSelected: root.model.selectedNames.length > 0
            avatar: root.model.assigneeChipAvatar
            label: root.model.texts.assignees
            value: root.model.selectedNames

            onClicked: root.model.openAssigneePopover()
        }
    }
}
