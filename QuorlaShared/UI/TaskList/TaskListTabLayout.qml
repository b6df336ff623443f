pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// What holds a task list tab's label: the theme's small spacing on either side, at least 44 high,
// the content centred. A narrower layout makes its content narrower.
Item {
    id: root

    default property Item content: null
    readonly property real padding: Env.theme.spacing.small

    implicitWidth: (root.content !== null ? root.content.implicitWidth : 0) + 2 * root.padding
    implicitHeight: Math.max(44, root.content !== null ? root.content.implicitHeight : 0)

    onContentChanged: {
        if (root.content !== null) {
            root.content.parent = root;
            root.content.anchors.centerIn = root;
        }
    }

    Binding {
        when: root.content !== null
        target: root.content
        property: "width"
        value: Math.max(0, Math.min(root.content.implicitWidth, root.width - 2 * root.padding))
        restoreMode: Binding.RestoreNone
    }
}
