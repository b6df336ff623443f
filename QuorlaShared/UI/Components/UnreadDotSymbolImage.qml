import QtQuick
import QtQuick.Window
import Quorla.UI

// A symbol with the unread dot at its top-trailing corner, in the accent, painted at the
// window's pixel ratio; the plain symbol when that paint fails. Decorative.
Image {
    id: root

    required property string systemName
    readonly property real displayScale: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    readonly property url dotted: UIImages.unreadDot(root.systemName, Env.theme.accentColor,
                                                     root.displayScale)
    // Set when the dotted image cannot be painted, until the symbol or its colours change.
    property bool failed: false

    width: 22
    height: 22
    fillMode: Image.PreserveAspectFit
    source: failed ? UIImages.tinted(root.systemName, Env.theme.text.primary) : dotted
    Accessible.ignored: true

    onDottedChanged: root.failed = false
    onStatusChanged: {
        if (root.status === Image.Error && root.source === root.dotted) {
            root.failed = true;
        }
    }
}
