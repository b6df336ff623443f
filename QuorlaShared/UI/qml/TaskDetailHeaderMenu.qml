pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The task detail's header item "more": in the sheet's header inside a header host, else in the
// window's toolbar. With view data it is the "ellipsis" button opening a menu of one destructive
// item, "Delete task" (disabled while `deleting`), which only asks the screen model for the
// deletion alert; without view data it holds nothing.
Item {
    id: root

    required property taskDetailViewData viewData
    required property bool deleting
    required property TaskDetailScreenModel screenModel

    readonly property var texts: TaskDetailDialogTexts.texts(root.Env.appLocale)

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

                y: button.height
                padding: root.Env.theme.spacing.xsmall

                background: Rectangle {
                    implicitWidth: 180
                    color: root.Env.theme.surface["default"]
                    radius: root.Env.theme.radius.surface
                    border.width: 1
                    border.color: root.Env.theme.border["default"]
                }

                MenuItem {
                    id: deleteItem

                    objectName: Identifiers.appShell.taskDetailDelete
                    text: root.texts["delete"]
                    enabled: !root.deleting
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
}
