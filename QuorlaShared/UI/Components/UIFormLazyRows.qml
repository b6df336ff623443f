import QtQuick
import QtQuick.Layouts
import Quorla.UI

// The rows of a long list inside a grouped form, as tall as all of them, of which only those in
// the form's view are made: a list view over just the part of the rows the form shows, following
// the form's scrolling. With a model that keeps its rows (UIKeyedRowsModel) a new list remakes
// only the rows that changed. Each delegate fills the width.
Item {
    id: root

    // The form that scrolls these rows.
    required property Flickable flickable
    property alias model: view.model
    property alias delegate: view.delegate

    // Where the rows start in the form's content; read through every item up to it, so it follows
    // whatever moves them.
    readonly property real rowsTop: {
        let offset = 0;
        for (let item = root; item !== null && item !== root.flickable.contentItem;
             item = item.parent) {
            offset += item.y;
        }
        return offset;
    }
    readonly property real shownTop: Math.max(0, Math.min(root.height,
                                                          root.flickable.contentY - root.rowsTop))
    readonly property real shownBottom: Math.max(root.shownTop, Math.min(
                                                     root.height, root.flickable.contentY
                                                     + root.flickable.height - root.rowsTop))

    Layout.fillWidth: true
    implicitHeight: view.contentHeight

    ListView {
        id: view

        y: root.shownTop
        width: root.width
        height: root.shownBottom - root.shownTop
        interactive: false
        cacheBuffer: 0
        currentIndex: -1
        highlightFollowsCurrentItem: false
        boundsBehavior: Flickable.StopAtBounds
        contentY: view.originY + root.shownTop
    }
}
