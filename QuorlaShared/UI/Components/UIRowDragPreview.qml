import QtQuick
import Quorla.UI

// The drag image of a row: a rounded rectangle reaching `spacing.large` beyond the row at each
// side and tall enough that a one-line body row gives 52. Placed inside the row, it leaves the
// row's layout as it is; `grab(callback)` hands the image to use as the drag image.
Rectangle {
    id: root

    readonly property var insets: UIMetrics.dragPreviewInsets(UIMetrics.bodyLineHeight)

    function grab(callback) {
        root.grabToImage(result => callback(result.url));
    }

    x: -insets.horizontal
    y: -insets.vertical
    width: (parent ? parent.width : 0) + 2 * insets.horizontal
    height: (parent ? parent.height : 0) + 2 * insets.vertical
    z: -1
    radius: Env.theme.radius.surface
    color: Env.theme.surface.elevated
    visible: false
    Accessible.ignored: true
}
