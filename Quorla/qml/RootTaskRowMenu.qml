pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.App

// A task row's context menu over the host's row menu: each entry is named
// "app-shell-task-list-tasks-menu-<id>"; an entry with children opens them in its place, at the
// same spot, once the menu has closed; "delete" asks first (`deleteRequested`), any other entry
// runs through the host.
Menu {
    id: menu

    required property RootTaskListHost host
    property string taskID: ""
    property var entries: []
    property Item anchorItem: null
    property point anchorPoint: Qt.point(0, 0)

    signal deleteRequested(string taskID)

    // Opens the menu of `taskID` at `point` of `item`; a task without entries opens nothing.
    function show(taskID, item, point) {
        menu.taskID = taskID;
        menu.anchorItem = item;
        menu.anchorPoint = point;
        menu.entries = menu.host.rowMenu(taskID);
        if (menu.entries.length > 0) {
            menu.popup(item, point.x, point.y);
        }
    }

    function choose(entry) {
        if (entry.children.length > 0) {
            const children = entry.children;
            Qt.callLater(() => {
                menu.entries = children;
                if (menu.anchorItem !== null) {
                    menu.popup(menu.anchorItem, menu.anchorPoint.x, menu.anchorPoint.y);
                }
            });
        } else if (entry.id === "delete") {
            menu.deleteRequested(menu.taskID);
        } else {
            menu.host.performMenuAction(entry.id);
        }
    }

    objectName: "app-shell-task-list-tasks-menu"

    Repeater {
        model: menu.entries

        MenuItem {
            id: item

            required property var modelData

            objectName: item.modelData.identifier
            text: item.modelData.label
            onTriggered: menu.choose(item.modelData)

            // A destructive entry reads in the error colour.
            contentItem: Text {
                leftPadding: item.leftPadding
                text: item.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                font: item.font
                color: item.modelData.destructive ? item.Env.theme.status.error
                                                  : item.palette.windowText
            }
        }
    }
}
