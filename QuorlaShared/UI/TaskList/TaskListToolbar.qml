pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The task list screen's toolbar items: at the navigation position the workspace menu (its title
// the selected workspace, its entries the workspaces, then the workspace settings and a new
// workspace), at the primary-action position the search and settings buttons. The settings
// button, with the unread dot while an announcement is unread, is where the announcement balloon
// points. Declared anywhere inside the window's toolbar; it takes no room where it is declared.
Item {
    id: root

    required property TaskListScreenModel model

    width: 0
    height: 0

    TaskListToolbarModel {
        id: toolbar

        screen: root.model
    }

    WindowToolbarItem {
        placement: WindowToolbar.Navigation
        delegate: workspaceMenu
    }

    WindowToolbarItem {
        placement: WindowToolbar.PrimaryAction
        delegate: actions
    }

    component MenuEntry: UIMenuItem {
        id: entry

        // Shown before the text; "" keeps the room empty.
        property string symbol

        font: root.Env.theme.fonts.body
        Accessible.name: entry.text
        // A checkable entry shows its state by its symbol.
        indicator: null

        // Its implicit width is the whole text's, whatever room the menu gives it.
        contentItem: Item {
            implicitWidth: icon.width + root.Env.theme.spacing.small + text.implicitWidth
            implicitHeight: text.implicitHeight

            Image {
                id: icon

                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                sourceSize: Qt.size(32, 32)
                fillMode: Image.PreserveAspectFit
                source: entry.symbol !== "" ? UIImages.tinted(entry.symbol,
                                                              root.Env.theme.text.primary) : ""
                Accessible.ignored: true
            }

            Text {
                id: text

                anchors.left: icon.right
                anchors.leftMargin: root.Env.theme.spacing.small
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: entry.text
                textFormat: Text.PlainText
                // Mirrored right to left, whatever the text's own direction.
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font: entry.font
                color: root.Env.theme.text.primary
                Accessible.ignored: true
            }
        }

        background: Rectangle {
            implicitWidth: 220
            implicitHeight: UIMetrics.minimumInteractiveSize
            radius: root.Env.theme.radius.control
            color: entry.highlighted ? root.Env.theme.surface.muted : "transparent"
        }
    }

    Component {
        id: workspaceMenu

        UIButton {
            id: menuButton

            readonly property string hint: TaskListChromeTexts.workspaceMenuLabel(
                                               root.Env.appLocale)
            readonly property string title: toolbar.selectedLabel !== undefined
                                            ? toolbar.selectedLabel : menuButton.hint
            readonly property alias menu: menu

            objectName: Identifiers.appShell.taskListWorkspaceMenu
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            implicitHeight: UIMetrics.minimumInteractiveSize
            leftPadding: root.Env.theme.spacing.small
            rightPadding: root.Env.theme.spacing.small
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: menuButton.title
            Accessible.description: menuButton.hint

            onClicked: menu.popup(menuButton, 0, menuButton.height)

            background: Rectangle {
                radius: root.Env.theme.radius.control
                visible: menuButton.down || menuButton.hovered || menuButton.visualFocus
                color: menuButton.down ? root.Env.theme.surface.pressed
                                       : root.Env.theme.surface.muted
                border.width: menuButton.visualFocus ? 2 : 0
                border.color: root.Env.theme.border.focus
            }

            contentItem: Row {
                spacing: root.Env.theme.spacing.hairline

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    // A long name is cut rather than pushing the search and settings away.
                    width: Math.min(implicitWidth, 260)
                    text: menuButton.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: root.Env.theme.fonts.body
                    color: root.Env.theme.text.primary
                    Accessible.ignored: true
                }

                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    sourceSize: Qt.size(24, 24)
                    source: UIImages.tinted("chevron.down", root.Env.theme.text.secondary)
                    Accessible.ignored: true
                }
            }

            Menu {
                id: menu

                // As wide as its widest entry, within bounds.
                width: {
                    let widest = 220;
                    for (let index = 0; index < menu.count; ++index) {
                        widest = Math.max(widest, menu.itemAt(index).implicitWidth);
                    }
                    return Math.min(widest, 400) + menu.leftPadding + menu.rightPadding;
                }
                padding: root.Env.theme.spacing.xsmall

                background: Rectangle {
                    implicitWidth: 220
                    color: root.Env.theme.surface["default"]
                    radius: root.Env.theme.radius.surface
                    border.width: 1
                    border.color: root.Env.theme.border["default"]
                }

                // Inserted in order before the separator and the two management entries.
                Instantiator {
                    model: toolbar.workspaces

                    delegate: MenuEntry {
                        required property var modelData

                        objectName: modelData.identifier
                        text: modelData.label
                        symbol: modelData.selected ? "checkmark" : ""
                        // Checked to assistive technology, the selection's state: a menu item
                        // hands none of its own on, and a click's own toggle is undone.
                        checkable: true
                        checked: modelData.selected
                        Accessible.checkable: true
                        Accessible.checked: modelData.selected
                        onToggled: checked = Qt.binding(() => modelData.selected)
                        onTriggered: toolbar.selectWorkspace(modelData.id)
                    }

                    onObjectAdded: (index, object) => menu.insertItem(index, object)
                    onObjectRemoved: (index, object) => menu.removeItem(object)
                }

                MenuSeparator {
                    contentItem: Rectangle {
                        implicitHeight: 1
                        color: root.Env.theme.border["default"]
                    }
                }

                MenuEntry {
                    objectName: Identifiers.appShell.openWorkspaceSettings
                    text: TaskListChromeTexts.workspaceSettings(root.Env.appLocale)
                    symbol: "person.2.badge.gearshape"
                    onTriggered: toolbar.openWorkspaceSettings()
                }

                MenuEntry {
                    objectName: Identifiers.appShell.openNewWorkspace
                    text: TaskListChromeTexts.newWorkspace(root.Env.appLocale)
                    symbol: "plus"
                    onTriggered: toolbar.openNewWorkspace()
                }
            }
        }
    }

    Component {
        id: actions

        Row {
            spacing: 0

            UIIconButton {
                objectName: Identifiers.appShell.openSearch
                symbol: "magnifyingglass"
                text: TaskListChromeTexts.search(root.Env.appLocale)
                onClicked: toolbar.openSearch()
            }

            UIIconButton {
                id: settingsButton

                objectName: Identifiers.appShell.openSettings
                symbol: "gearshape"
                text: TaskListChromeTexts.settings(root.Env.appLocale)
                onClicked: toolbar.openSettings()

                contentItem: Item {
                    Image {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        sourceSize: Qt.size(40, 40)
                        fillMode: Image.PreserveAspectFit
                        visible: !toolbar.hasUnreadAnnouncements
                        source: UIImages.tinted("gearshape", settingsButton.tint)
                        Accessible.ignored: true
                    }

                    UnreadDotSymbolImage {
                        objectName: "app-shell-open-settings-unread-dot"
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        visible: toolbar.hasUnreadAnnouncements
                        systemName: "gearshape"
                    }
                }

                TaskListAnnouncementBalloonAnchor {
                    anchor: root.model.settingsBalloonAnchor
                    onFrameMeasured: frame => root.model.settingsBalloonFrame = frame
                }
            }
        }
    }
}
