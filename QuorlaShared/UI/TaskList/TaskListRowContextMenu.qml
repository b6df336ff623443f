import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// A task row's context menu, built once from `entries` (TaskListScreenModel.contextMenu): one
// item per entry, an entry with children a submenu titled by its label holding one item per
// child (one level only); destructive entries read in the error colour. Each item is named by
// its entry's identifier, as is each submenu; a choice emits `chosen` with the entry's id, or
// its submenu's id and its own. Made for one opening: it goes once closed. Built in code, not
// bound: a Menu takes its items through addItem and addMenu.
Menu {
    id: root

    required property var entries
    property real fittedWidth: 0

    signal chosen(var path)

    // As wide as its widest item (Basic's menus take their background's width alone), within
    // the window.
    function fit(menu) {
        let widest = 0;
        for (let index = 0; index < menu.count; ++index) {
            widest = Math.max(widest, menu.itemAt(index).implicitWidth);
        }
        const window = menu.parent ? menu.parent.Window.width : 0;
        menu.fittedWidth = window > 0 ? Math.min(widest + menu.leftPadding + menu.rightPadding,
                                                 window - 2 * root.Env.theme.spacing.small)
                                      : widest;
    }

    function build() {
        for (const entry of root.entries) {
            if (entry.children.length > 0) {
                const submenu = submenuComponent.createObject(root, {
                    "entry": entry
                });
                root.addMenu(submenu);
                // The item that opens the submenu is the one a user and a test reach.
                root.itemAt(root.count - 1).objectName = entry.identifier;
            } else {
                root.addItem(itemComponent.createObject(root, {
                    "entry": entry,
                    "path": [entry.id]
                }));
            }
        }
        root.fit(root);
    }

    objectName: "app-shell-task-list-tasks-menu"
    padding: Env.theme.spacing.xsmall

    Component.onCompleted: root.build()
    onClosed: root.destroy()

    background: Rectangle {
        implicitWidth: Math.max(180, root.fittedWidth)
        color: root.Env.theme.surface["default"]
        radius: root.Env.theme.radius.surface
        border.width: 1
        border.color: root.Env.theme.border["default"]
    }

    delegate: UIMenuItem {
        id: opener

        font: root.Env.theme.fonts.body
        Accessible.name: opener.text

        contentItem: Text {
            // Clear of the submenu's arrow, which stands at the trailing edge.
            leftPadding: opener.mirrored && opener.arrow ? opener.arrow.width + opener.spacing : 0
            rightPadding: !opener.mirrored && opener.arrow ? opener.arrow.width + opener.spacing
                                                           : 0
            text: opener.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: opener.font
            color: root.Env.theme.text.primary
        }

        background: Rectangle {
            implicitHeight: UIMetrics.minimumInteractiveSize
            radius: root.Env.theme.radius.control
            color: opener.highlighted ? root.Env.theme.surface.muted : "transparent"
        }
    }

    Component {
        id: itemComponent

        UIMenuItem {
            id: item

            required property var entry
            required property var path

            objectName: item.entry.identifier
            text: item.entry.label
            font: root.Env.theme.fonts.body
            Accessible.name: item.text

            onTriggered: root.chosen(item.path)

            contentItem: Text {
                text: item.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: item.font
                color: item.entry.destructive ? root.Env.theme.status.error
                                              : root.Env.theme.text.primary
            }

            background: Rectangle {
                implicitHeight: UIMetrics.minimumInteractiveSize
                radius: root.Env.theme.radius.control
                color: item.highlighted ? root.Env.theme.surface.muted : "transparent"
            }
        }
    }

    Component {
        id: submenuComponent

        Menu {
            id: submenu

            required property var entry

            property real fittedWidth: 0

            objectName: submenu.entry.identifier
            title: submenu.entry.label
            padding: root.Env.theme.spacing.xsmall

            Component.onCompleted: {
                for (const child of submenu.entry.children) {
                    submenu.addItem(itemComponent.createObject(submenu, {
                        "entry": child,
                        "path": [submenu.entry.id, child.id]
                    }));
                }
                root.fit(submenu);
            }

            background: Rectangle {
                implicitWidth: Math.max(180, submenu.fittedWidth)
                color: root.Env.theme.surface["default"]
                radius: root.Env.theme.radius.surface
                border.width: 1
                border.color: root.Env.theme.border["default"]
            }
        }
    }
}
