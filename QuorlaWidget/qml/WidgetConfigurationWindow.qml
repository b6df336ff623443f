import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI
import Quorla.Widget

// (Not pragma ComponentBehavior: Bound: Qt 6.4's Loader cannot instantiate bound components.)
// The widget's configuration in a window of its own, shown while the dialog is: each choice
// applies at once, as in a preferences window; it takes the keyboard as it shows; closing the
// window, or Escape, ends it. Drawn in the display settings of the widget's rendering, or without
// them in the default theme.
Window {
    id: root

    required property WidgetConfigurationDialog configuration
    required property TaskWidgetHost host
    readonly property var appLocale: shown.item ? shown.item.appLocale : Env.appLocale

    flags: Qt.Dialog
    width: 380
    height: shown.item ? shown.item.implicitFormHeight : 200
    minimumWidth: 300
    title: root.configuration.text("widget.configurationTitle", root.appLocale)
    visible: root.configuration.shown
    // A window opened from the widget's menu takes the keyboard, as a dialog does, so Escape and
    // Tab reach it and not the widget behind.
    onVisibleChanged: {
        if (root.visible) {
            root.requestActivate();
        }
    }
    onClosing: close => {
        // The dialog decides, so `visible` stays bound to it.
        close.accepted = false;
        root.configuration.close();
    }

    Shortcut {
        sequences: [StandardKey.Cancel]
        onActivated: root.configuration.close()
    }

    Loader {
        id: shown

        anchors.fill: parent
        sourceComponent: root.host.display !== null ? themed : plain
    }

    Component {
        id: themed

        DisplaySettingsScope {
            readonly property alias appLocale: themedForm.appLocale
            readonly property real implicitFormHeight: themedForm.contentHeight

            store: root.host.display

            WidgetConfigurationForm {
                id: themedForm

                anchors.fill: parent
                configuration: root.configuration
            }
        }
    }

    Component {
        id: plain

        WidgetConfigurationForm {
            readonly property real implicitFormHeight: contentHeight

            configuration: root.configuration
        }
    }
}
