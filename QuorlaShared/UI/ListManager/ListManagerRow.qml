pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// One list of the list manager: a button that opens it and a menu of its actions. Dragged onto
// another row it takes that row's place. Its menu button holds the destination dialog while its
// list is being deleted.
UIFormRow {
    id: root

    required property ListManagerScreenModel screen
    required property int index
    required property string listId
    required property string name
    required property bool selected
    required property string identifier
    required property string menuIdentifier
    required property bool deleteDisabled
    // The destination dialog is built once this row's list first needs it, and then kept.
    readonly property bool destinationWanted: root.screen.destinationListId === root.listId

    contentImplicitWidth: content.implicitWidth
    contentImplicitHeight: content.implicitHeight
    showsSeparator: root.index < root.screen.rowCount - 1
    enabled: !root.screen.busy
    opacity: root.enabled ? 1 : UIMetrics.disabledOpacity

    function buildWantedDestination() {
        if (root.destinationWanted && menuButton.destination === null) {
            menuButton.destination = destinationComponent.createObject(menuButton);
        }
    }

    onDestinationWantedChanged: root.buildWantedDestination()
    Component.onCompleted: root.buildWantedDestination()

    component MenuEntry: UIMenuItem {
        id: entry

        property color textColor: root.Env.theme.text.primary

        font: root.Env.theme.fonts.body
        opacity: entry.enabled ? 1 : UIMetrics.disabledOpacity
        Accessible.name: entry.text

        contentItem: Text {
            text: entry.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: entry.font
            color: entry.textColor
        }

        background: Rectangle {
            implicitHeight: UIMetrics.minimumInteractiveSize
            radius: root.Env.theme.radius.control
            color: entry.highlighted ? root.Env.theme.surface.muted : "transparent"
        }
    }

    UIRowDragPreview {
        id: dragPreview
    }

    // What moves under the pointer while the row is dragged; the row keeps its place.
    Item {
        id: dragProxy

        width: root.width
        height: root.height
        Drag.active: dragHandler.active
        Drag.dragType: Drag.Internal
        Drag.mimeData: ({
                "text/plain": root.listId
            })
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
    }

    DropArea {
        anchors.fill: parent
        onDropped: drop => {
            const dragged = drop.source ? drop.source.Drag.mimeData["text/plain"] : undefined;
            drop.accepted = root.screen.handleDrop(dragged === undefined ? [] : [dragged], root.listId);
        }
    }

    RowLayout {
        id: content

        width: parent.width
        spacing: root.Env.theme.spacing.medium

        UIButton {
            id: openButton

            objectName: root.identifier
            Layout.fillWidth: true
            implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, label.implicitHeight)
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: root.name
            Accessible.selected: root.selected
            Accessible.selectable: true
            onClicked: root.screen.openList(root.listId)
            Keys.onPressed: event => {
                if (event.key === Qt.Key_F2) {
                    root.screen.runAction(root.listId, "rename");
                    event.accepted = true;
                } else if (event.key === Qt.Key_Delete) {
                    root.screen.runAction(root.listId, "delete");
                    event.accepted = true;
                }
            }

            DragHandler {
                id: dragHandler

                target: dragProxy
                xAxis.enabled: false
                enabled: !root.screen.busy
                onActiveChanged: {
                    if (!active) {
                        dragProxy.Drag.drop();
                        dragProxy.y = 0;
                    }
                }
            }

            contentItem: Text {
                id: label

                text: root.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: root.Env.theme.fonts.body
                color: root.Env.theme.text.primary
            }

            background: Rectangle {
                color: "transparent"
                border.width: openButton.visualFocus ? 2 : 0
                border.color: root.Env.theme.accent.default
                radius: root.Env.theme.radius.control
            }
        }

        UIButton {
            id: menuButton

            // Built on first use, as is the destination dialog: a hundred rows would otherwise
            // build two hundred popups before the first frame.
            property Menu menu: null
            property ListManagerDestinationDialog destination: null

            objectName: root.menuIdentifier
            implicitWidth: UIMetrics.minimumInteractiveSize
            implicitHeight: UIMetrics.minimumInteractiveSize
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: root.screen.texts.moreMenuLabel
            Accessible.description: root.name
            onClicked: {
                if (menuButton.menu === null) {
                    menuButton.menu = menuComponent.createObject(menuButton);
                }
                menuButton.menu.open();
            }

            contentItem: Image {
                source: UIImages.tinted("ellipsis", root.Env.theme.accent.default)
                sourceSize: Qt.size(44, 44)
                fillMode: Image.Pad
                Accessible.ignored: true
            }

            Component {
                id: menuComponent

                Menu {
                    y: menuButton.height
                    padding: root.Env.theme.spacing.xsmall

                    background: Rectangle {
                        implicitWidth: 200
                        color: root.Env.theme.surface["default"]
                        radius: root.Env.theme.radius.surface
                        border.width: 1
                        border.color: root.Env.theme.border.default
                    }

                    MenuEntry {
                        objectName: Identifiers.listManager.menu + "-rename"
                        text: root.screen.texts.menuRename
                        onTriggered: root.screen.runAction(root.listId, "rename")
                    }

                    MenuEntry {
                        objectName: Identifiers.listManager.menu + "-delete"
                        text: root.screen.texts.menuDelete
                        enabled: !root.deleteDisabled
                        textColor: root.Env.theme.status.error
                        onTriggered: root.screen.runAction(root.listId, "delete")
                    }
                }
            }

            Component {
                id: destinationComponent

                ListManagerDestinationDialog {
                    screen: root.screen
                    listId: root.listId
                }
            }
        }
    }
}
