pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI
import Quorla.Widget

// The widget on the desktop: a frameless tool window of its family's size, below the other
// windows where the window system allows, placed where it was left. Its menu (a right click or
// the Menu key) opens the configuration, shown in a window of its own.
Window {
    id: root

    required property TaskWidgetHost host
    required property WidgetConfigurationDialog configuration
    required property WindowPlacement placement
    readonly property alias configurationWindow: configurationWindow

    flags: Qt.FramelessWindowHint | Qt.Tool | Qt.WindowStaysOnBottomHint
    width: root.host.windowWidth
    height: root.host.windowHeight
    minimumWidth: root.host.windowWidth
    maximumWidth: root.host.windowWidth
    minimumHeight: root.host.windowHeight
    maximumHeight: root.host.windowHeight
    title: root.configuration.text("widget.title", entry.appLocale)
    visible: true

    Component.onCompleted: {
        if (root.placement.hasPosition) {
            root.x = root.placement.x;
            root.y = root.placement.y;
        }
    }
    onXChanged: root.placement.keep(root.x, root.y)
    onYChanged: root.placement.keep(root.x, root.y)

    TaskWidgetEntryView {
        id: entry

        anchors.fill: parent
        host: root.host
        configuration: root.configuration
    }

    // Wherever the focus is (a closed menu leaves it in the overlay).
    Shortcut {
        sequences: ["Menu"]
        onActivated: entry.showMenu(Qt.point(entry.width / 2, entry.height / 2))
    }

    WidgetConfigurationWindow {
        id: configurationWindow

        configuration: root.configuration
        host: root.host
        transientParent: root
    }
}
