import QtQuick
import Quorla.UI

// A clear area behind a row's content that takes clicks across the full width and at least 44
// high, centred on the content; the content's layout does not change.
MouseArea {
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    x: 0
    width: parent ? parent.width : 0
    height: Math.max(UIMetrics.minimumInteractiveSize, parent ? parent.height : 0)
    z: -1
    Accessible.ignored: true
}
