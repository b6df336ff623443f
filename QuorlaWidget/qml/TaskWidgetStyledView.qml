pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI
import Quorla.Widget

// The host's entry on the theme's canvas: the content view inside the widget's margins, each row
// with its completion button while the entry has a user. On what no button or link takes, a drag
// moves the window, a click opens the widget's link and a right click opens the widget's menu,
// which leads to the configuration.
Rectangle {
    id: root

    required property TaskWidgetHost host
    required property WidgetConfigurationDialog configuration
    // The language the view is shown in.
    readonly property var appLocale: Env.appLocale

    // Opens the menu at `position`, kept inside the view.
    function showMenu(position: point): void {
        menu.popup(Math.max(0, Math.min(position.x, root.width - menu.width)),
                   Math.max(0, Math.min(position.y, root.height - menu.height)));
    }

    objectName: "widget-background"
    color: Env.theme.surface.canvas

    // Under the content: only what nothing on it took.
    Item {
        anchors.fill: parent

        TapHandler {
            acceptedButtons: Qt.LeftButton
            onTapped: root.host.openLink()
        }

        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: (point, button) => root.showMenu(point.position)
        }

        DragHandler {
            target: null
            onActiveChanged: {
                if (active) {
                    root.Window.window.startSystemMove();
                }
            }
        }
    }

    TaskWidgetContentView {
        objectName: "widget-content"
        anchors.fill: parent
        anchors.margins: root.host.contentInset
        snapshot: root.host.snapshot
        size: root.host.size
        date: root.host.date
        completion: root.host.completes ? completionButton : null
        onOpenURL: url => root.host.open(url)
    }

    Component {
        id: completionButton

        UITextButton {
            required property var task

            contentItem: TaskWidgetCompletionLabel {
                size: root.host.size
            }
            onClicked: root.host.complete(task.id)
        }
    }

    Menu {
        id: menu

        objectName: "widget-menu"
        width: Math.min(implicitWidth, root.width)
        font: Env.theme.fonts.body

        UIMenuItem {
            objectName: "widget-menu-configure"
            text: root.configuration.text("widget.configurationTitle", root.appLocale)
            onTriggered: root.configuration.open()
        }
    }
}
