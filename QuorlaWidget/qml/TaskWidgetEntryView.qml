import QtQuick
import Quorla.UI
import Quorla.Widget

// (Not pragma ComponentBehavior: Bound: Qt 6.4's Loader cannot instantiate bound components.)
// One rendering of the host's entry: inside the display settings store the host made for it, or,
// without one, outside every scope, in the default theme.
Item {
    id: root

    required property TaskWidgetHost host
    required property WidgetConfigurationDialog configuration
    readonly property var appLocale: shown.item ? shown.item.appLocale : Env.appLocale

    // Opens the widget's menu at `position`.
    function showMenu(position: point): void {
        if (shown.item) {
            shown.item.showMenu(position);
        }
    }

    Loader {
        id: shown

        anchors.fill: parent
        sourceComponent: root.host.display !== null ? themed : plain
    }

    Component {
        id: themed

        DisplaySettingsScope {
            readonly property alias appLocale: themedView.appLocale

            function showMenu(position: point): void {
                themedView.showMenu(position);
            }

            store: root.host.display

            TaskWidgetStyledView {
                id: themedView

                anchors.fill: parent
                host: root.host
                configuration: root.configuration
            }
        }
    }

    Component {
        id: plain

        TaskWidgetStyledView {
            host: root.host
            configuration: root.configuration
        }
    }
}
