import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The Delete of a comment or attachment row, filling the row's content: a right click opens the
// Delete menu, and dragging the row's `content` towards its leading edge reveals Delete behind
// it; letting go past half the row's width deletes at once. It lies under the content, so the
// row's controls take their presses first: a control the swipe and the menu should start from
// too holds a TaskDetailRowSwipe of this and calls `openMenu()` on its right click. Without `offered` there is neither (no empty menu opens). One item
// carries the identifier at a time: the button while it shows, the menu's item while it is open.
Item {
    id: root

    required property UIFormRow row
    required property Item content
    required property string identifier
    required property string text
    property bool offered: true
    property bool deleteEnabled: true

    signal deleteRequested

    // How far the content has been swiped towards its leading edge, as a positive width.
    readonly property real swipeOffset: Math.abs(root.content.x)
    readonly property bool mirrored: root.LayoutMirroring.enabled

    // A swipe's end: past half the row's width it deletes; the content returns in any case.
    function endSwipe() {
        const full = root.swipeOffset > root.row.width / 2;
        root.content.x = 0;
        if (full) {
            root.runDelete();
        }
    }

    function openMenu() {
        if (root.offered) {
            menu.popup();
        }
    }

    function runDelete() {
        if (root.offered && root.deleteEnabled) {
            root.deleteRequested();
        }
    }

    anchors.fill: parent
    z: -1

    UITextButton {
        id: swipeDelete

        objectName: swipeDelete.visible ? root.identifier : ""
        anchors.right: root.mirrored ? undefined : parent.right
        anchors.left: root.mirrored ? parent.left : undefined
        anchors.verticalCenter: parent.verticalCenter
        anchors.rightMargin: -root.row.horizontalInset
        anchors.leftMargin: -root.row.horizontalInset
        width: Math.max(root.swipeOffset, 0)
        height: root.row.height
        visible: root.offered && root.swipeOffset > 0
        enabled: root.deleteEnabled
        text: root.text
        font: root.Env.theme.fonts.body
        Accessible.name: text
        onClicked: root.runDelete()

        contentItem: Text {
            text: swipeDelete.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: swipeDelete.font
            color: root.Env.theme.text.inverse
        }

        background: Rectangle {
            color: root.Env.theme.status.error
        }
    }

    TaskDetailRowSwipe {
        control: root
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        enabled: root.offered
        onTapped: root.openMenu()
    }

    Menu {
        id: menu

        padding: root.Env.theme.spacing.xsmall

        background: Rectangle {
            implicitWidth: 180
            color: root.Env.theme.surface["default"]
            radius: root.Env.theme.radius.surface
            border.width: 1
            border.color: root.Env.theme.border["default"]
        }

        UIMenuItem {
            id: menuDelete

            objectName: menu.opened ? root.identifier : ""
            text: root.text
            enabled: root.deleteEnabled
            font: root.Env.theme.fonts.body
            Accessible.name: text
            onTriggered: root.runDelete()

            contentItem: Text {
                text: menuDelete.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: menuDelete.font
                color: root.Env.theme.status.error
                opacity: menuDelete.enabled ? 1 : 0.5
            }

            background: Rectangle {
                implicitHeight: UIMetrics.minimumInteractiveSize
                radius: root.Env.theme.radius.control
                color: menuDelete.highlighted ? root.Env.theme.surface.muted : "transparent"
            }
        }
    }
}
