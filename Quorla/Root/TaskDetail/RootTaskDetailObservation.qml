import QtQuick
import Quorla.UI

// Placed by the task detail host: each time the detail comes on screen, the root's scene
// presentation hears which task-detail store is shown. Draws nothing.
ShownInWindow {
    id: root

    required property QtObject presentation
    required property QtObject store

    width: 0
    height: 0
    Accessible.ignored: true
    onShownChanged: {
        if (root.shown && root.presentation && root.store) {
            root.presentation.taskDetailShown(root.store);
        }
    }
}
