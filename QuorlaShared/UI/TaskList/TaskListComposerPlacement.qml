import QtQuick
import Quorla.UI

// Puts its content under the list column it belongs to: across `availableWidth` (its own width
// unless given), the whole width without a `region`, else the region's start and width (a map of
// "minX" and "width"), measured from the leading edge; within that at most 680 wide, centred.
Item {
    id: root

    property real availableWidth: root.width
    property var region: undefined
    default property alias content: readable.content

    readonly property var insets: TaskListComposerStyle.placementInsets(root.availableWidth,
                                                                        root.region)

    implicitHeight: readable.implicitHeight

    ReadableWidth {
        id: readable

        objectName: "task-list-composer-placement"
        anchors.left: parent.left
        anchors.leftMargin: root.insets.leading
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.insets.width
    }
}
