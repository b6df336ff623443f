import QtQuick
import QtQuick.Layouts
import Quorla.UI

// A settings-like form: grouped sections (UIFormSection) one under the other on the canvas,
// scrolling when taller than its place, under its title when it has one. Its rows use flat
// buttons and UIToggle switches.
Flickable {
    id: root

    default property alias sections: column.data
    property string title: ""

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 2 * Env.theme.spacing.large
    boundsBehavior: Flickable.StopAtBounds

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
