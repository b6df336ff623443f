import QtQuick
import Quorla.UI

// The document camera the screen presents for scanned pages. This platform has none: it shows
// nothing and answers each appearance with `cancelled`, a turn later. `limit`, `images` (the
// scanned pictures in order and how many pages were scanned) and `failed` are the contract a
// camera keeps, never used here.
Item {
    id: root

    property int limit: 0

    signal images(var pictures, int scannedCount)
    signal cancelled
    signal failed

    function appeared() {
        Qt.callLater(root.cancelled);
    }

    onVisibleChanged: {
        if (root.visible) {
            root.appeared();
        }
    }
    Component.onCompleted: {
        if (root.visible) {
            root.appeared();
        }
    }
}
