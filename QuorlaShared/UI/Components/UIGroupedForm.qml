import QtQuick
import QtQuick.Layouts
import Quorla.UI

// A settings-like form: grouped sections (UIFormSection) one under the other on the canvas,
// scrolling when taller than its place, under its title when it has one. Its rows use flat
// buttons and UIToggle switches. The control the keyboard focuses scrolls into view.
Flickable {
    id: root

    default property alias sections: column.data
    property string title: ""

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 2 * Env.theme.spacing.large
    boundsBehavior: Flickable.StopAtBounds

    // Scrolls the least that shows `item` whole (as far as it fits), with the form's margin, when
    // it lies inside the form.
    function reveal(item) {
        let inside = false;
        for (let ancestor = item; ancestor; ancestor = ancestor.parent) {
            if (ancestor === root.contentItem) {
                inside = true;
                break;
            }
        }
        if (!inside) {
            return;
        }
        const area = item.mapToItem(root.contentItem, 0, 0, item.width, item.height);
        const margin = Env.theme.spacing.large;
        const lowest = Math.max(0, root.contentHeight - root.height);
        if (area.y + area.height + margin > root.contentY + root.height) {
            root.contentY = Math.min(lowest, area.y + area.height + margin - root.height);
        }
        if (area.y - margin < root.contentY) {
            root.contentY = Math.max(0, area.y - margin);
        }
    }

    Connections {
        target: root.Window.window

        function onActiveFocusItemChanged() {
            root.reveal(root.Window.activeFocusItem);
        }
    }

    Rectangle {
        parent: root
        z: -1
        anchors.fill: parent
        color: Env.theme.surface.canvas
    }

    ColumnLayout {
        id: column

        x: Env.theme.spacing.large
        y: Env.theme.spacing.large
        width: root.width - 2 * Env.theme.spacing.large
        spacing: Env.theme.spacing.large

        ScreenHeading {
            objectName: "app-shell-screen-heading"
            Layout.fillWidth: true
            visible: root.title !== ""
            text: root.title
        }
    }
}
