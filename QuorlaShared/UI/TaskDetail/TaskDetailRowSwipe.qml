import QtQuick
import Quorla.UI

// The swipe of a task detail row's Delete (`control`), placed in the item it starts from: a
// horizontal drag moves the row's content, and its end is the control's.
DragHandler {
    id: root

    // A TaskDetailRowDelete (typed loosely: that file holds one of these).
    required property Item control

    target: root.control.content
    yAxis.enabled: false
    enabled: root.control.offered && root.control.deleteEnabled
    // The form's flick never takes a drag that has begun.
    grabPermissions: PointerHandler.CanTakeOverFromAnything
    xAxis.minimum: root.control.mirrored ? 0 : -root.control.row.width
    xAxis.maximum: root.control.mirrored ? root.control.row.width : 0
    onActiveChanged: {
        if (!active) {
            root.control.endSwipe();
        }
    }
}
