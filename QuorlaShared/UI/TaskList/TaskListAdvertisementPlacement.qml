import QtQuick
import Quorla.UI

// The slot of the advertisement the application supplies: placed like the composer (under the
// column of `region`, held to the readable width), 2 below its top and 8 above its bottom while
// the advertisement has a height, and 0 high while it has none. The advertisement is made from
// `advertisement` with its identifier.
//
//     TaskListAdvertisementPlacement { width: parent.width; advertisement: host.advertisement }
Item {
    id: root

    property real availableWidth: root.width
    property var region: undefined
    property Component advertisement: null

    implicitHeight: placement.implicitHeight

    TaskListComposerPlacement {
        id: placement

        anchors.fill: parent
        availableWidth: root.availableWidth
        region: root.region

        VisibleContentPadding {
            objectName: "app-shell-task-list-advertisement-padding"
            width: parent.width
            topPadding: Env.theme.spacing.hairline
            bottomPadding: Env.theme.spacing.small

            Loader {
                sourceComponent: root.advertisement

                onLoaded: item.objectName = "app-shell-task-list-advertisement"
            }
        }
    }
}
