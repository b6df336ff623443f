pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The task detail's header item "more": in the sheet's header inside a header host, else in the
// window's toolbar. With view data it is the "ellipsis" button opening a menu of "Move to list", a
// submenu of `moveDestinations` ({id, label}) whose choice moves the task through the screen
// model, made anew at each opening and only while a move is possible (a destination, neither
// `readOnly` nor `deleting`), then the destructive "Delete task" (disabled while `deleting` or
// `readOnly`), which only asks the screen model for the deletion alert; without view data it
// holds nothing.
Item {
    id: root

    required property taskDetailViewData viewData
    required property bool deleting
    required property TaskDetailScreenModel screenModel
    property bool readOnly: false
    property var moveDestinations: []

    readonly property var texts: TaskDetailDialogTexts.texts(root.Env.appLocale)

    // Built in code: a Menu takes its submenus and items through insertMenu and addItem.
    function offerMoves(menu) {
        if (menu.moves) {
            menu.removeMenu(menu.moves);
            menu.moves.destroy();
            menu.moves = null;
        }
        if (root.readOnly || root.deleting || root.moveDestinations.length === 0) {
            return;
        }
        const moves = moveMenuComponent.createObject(menu);
        for (const destination of root.moveDestinations) {
            moves.addItem(moveItemComponent.createObject(moves, {
                "listID": destination.id,
                "text": destination.label
            }));
        }
        menu.insertMenu(0, moves);
        menu.moves = moves;
    }

    width: 0
    height: 0

    // A child, so that it makes its view in this file's context, where the bound button is.
    SheetHeaderOrToolbarItem {
        itemId: "more"
        order: 0
        placement: WindowToolbar.PrimaryAction
        delegate: root.viewData.present ? moreButton : null
    }

    Component {
        id: moreButton

        UIIconButton {
            id: button

            objectName: Identifiers.appShell.taskDetailMore
            symbol: "ellipsis"
            text: root.texts.more
            onClicked: menu.open()

            Menu {
                id: menu

                property Menu moves: null

                y: button.height
                padding: root.Env.theme.spacing.xsmall
                onAboutToShow: root.offerMoves(menu)

                // The item that opens a submenu, named by the submenu.
                delegate: UIMenuItem {
                    id: opener

                    objectName: opener.subMenu ? opener.subMenu.objectName : ""
                    font: root.Env.theme.fonts.body
                    Accessible.name: opener.text

                    contentItem: Text {
                        // Clear of the submenu's arrow, which stands at the trailing edge.
                        leftPadding: opener.mirrored && opener.arrow
                                     ? opener.arrow.width + opener.spacing : 0
                        rightPadding: !opener.mirrored && opener.arrow
                                      ? opener.arrow.width + opener.spacing : 0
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

                background: Rectangle {
                    implicitWidth: 180
                    color: root.Env.theme.surface["default"]
                    radius: root.Env.theme.radius.surface
                    border.width: 1
                    border.color: root.Env.theme.border["default"]
                }

                UIMenuItem {
                    id: deleteItem

                    objectName: Identifiers.appShell.taskDetailDelete
                    text: root.texts["delete"]
                    enabled: !root.deleting && !root.readOnly
                    font: root.Env.theme.fonts.body
                    Accessible.name: text
                    onTriggered: root.screenModel.deletePresented = true

                    contentItem: Text {
                        text: deleteItem.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        font: deleteItem.font
                        color: root.Env.theme.status.error
                        opacity: deleteItem.enabled ? 1 : 0.5
                    }

                    background: Rectangle {
                        implicitHeight: UIMetrics.minimumInteractiveSize
                        radius: root.Env.theme.radius.control
                        color: deleteItem.highlighted ? root.Env.theme.surface.muted
                                                      : "transparent"
                    }
                }
            }
        }
    }

    Component {
        id: moveMenuComponent

        Menu {
            id: moves

            objectName: Identifiers.appShell.taskDetailMove
            title: root.texts.moveToList
            padding: root.Env.theme.spacing.xsmall

            background: Rectangle {
                implicitWidth: 200
                color: root.Env.theme.surface["default"]
                radius: root.Env.theme.radius.surface
                border.width: 1
                border.color: root.Env.theme.border["default"]
            }
        }
    }

    Component {
        id: moveItemComponent

        UIMenuItem {
            id: moveItem

            required property string listID

            objectName: Identifiers.taskDetailMoveToList(moveItem.listID)
            font: root.Env.theme.fonts.body
            Accessible.name: moveItem.text
            onTriggered: root.screenModel.moveToList(moveItem.listID)

            contentItem: Text {
                text: moveItem.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: moveItem.font
                color: root.Env.theme.text.primary
            }

            background: Rectangle {
                implicitHeight: UIMetrics.minimumInteractiveSize
                radius: root.Env.theme.radius.control
                color: moveItem.highlighted ? root.Env.theme.surface.muted : "transparent"
            }
        }
    }
}
