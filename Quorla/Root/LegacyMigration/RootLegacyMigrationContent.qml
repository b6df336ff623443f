import QtQuick
import Quorla.UI
import Quorla.App

// The legacy migration route's screen over its host. The host hears when the screen comes on
// screen and when it leaves it (covered by another screen, or gone); the window's Back asks
// `goBack()` first, which closes the member selection when it is shown.
Item {
    id: root

    required property RootLegacyMigrationHost host

    function goBack() {
        return screen.goBack();
    }

    objectName: "app-shell-legacy-migration-host"

    LegacyMigrationScreen {
        id: screen

        anchors.fill: parent
        model: root.host.model
    }

    ShownInWindow {
        id: shownProbe

        onShownChanged: shownProbe.shown ? root.host.appeared() : root.host.disappeared()
    }

    Component.onCompleted: {
        if (shownProbe.shown) {
            root.host.appeared();
        }
    }
    Component.onDestruction: root.host.disappeared()
}
