import QtQuick
import Quorla.UI
import Quorla.Share

// (Not pragma ComponentBehavior: Bound: Qt 6.4's Loader cannot instantiate bound components.)
// The share tool's window: the share's flow inside the display settings the group holds, or, for
// the setup failure, its message outside every scope in the default theme. Closing it by the window
// manager, or Escape where no sheet or menu takes it, runs the same close action as its button.
Window {
    id: root

    required property ShareWindowModel model

    width: 540
    height: 640
    minimumWidth: 360
    minimumHeight: 320
    title: root.model.title
    visible: true

    onClosing: close => {
        close.accepted = false;
        root.model.close();
    }

    Shortcut {
        sequences: [StandardKey.Cancel]
        onActivated: root.model.close()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.model.display !== null ? themed : plain
    }

    Component {
        id: themed

        DisplaySettingsScope {
            store: root.model.display

            WindowPresentationContext {
                anchors.fill: parent

                ShareFlowScreen {
                    anchors.fill: parent
                    model: root.model.flow
                }
            }
        }
    }

    Component {
        id: plain

        ShareStatusView {
            model: root.model
        }
    }
}
