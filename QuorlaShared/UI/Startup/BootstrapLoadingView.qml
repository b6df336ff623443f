import QtQuick
import Quorla.UI

// Without the bound pragma: its states are a Loader's components.
// A loading state that shows its indicator only once the environment's loading period has lasted
// 1000 ms: until then a transparent stand-in, found by the identifier and read out with the
// title; then the loading state view, fading in. Without a loading store it never reveals.
Item {
    id: root

    required property string title
    required property string message
    required property string identifier

    readonly property bool revealed: root.Env.bootstrapLoading !== null
                                     && root.Env.bootstrapLoading.isVisible

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    BootstrapLoadingWait {
        store: root.Env.bootstrapLoading
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.revealed ? stateView : standIn
    }

    Component {
        id: standIn

        Item {
            objectName: root.identifier
            Accessible.role: Accessible.StaticText
            Accessible.name: root.title
        }
    }

    Component {
        id: stateView

        AppStateView {
            objectName: root.identifier
            variant: "loading"
            title: root.title
            message: root.message
            opacity: 0

            NumberAnimation on opacity {
                to: 1
                duration: 250
                easing.type: Easing.InQuad
            }
        }
    }
}
