pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// The task list screen's frame: the tab strip, the advertisement slot, the page of the shown tab
// (made anew for another tab) or the side-by-side columns, the workspace background behind them
// and the composer (or, while rows are being selected, the selection bar) at the bottom, with the
// balloon and alert layers over everything and the reopen-all and delete confirmations. Left and
// Right move between the tabs where the keyboard is free (MacTaskListKeyboardNavigation). The
// slots are filled by the screen's parts; an empty slot shows nothing. The view writes its width,
// its mirroring, the keyboard observer's report and what it measures into the model.
Item {
    id: root

    required property TaskListScreenModel model
    property Component tabStrip: null
    property Component page: null
    property Component columns: null
    property Component selectionBar: null
    property Component balloon: null
    property Component alerts: null

    objectName: "app-shell-task-list-screen"

    Component.onCompleted: root.model.appeared()

    Binding {
        target: root.model
        property: "width"
        value: root.width
    }

    Binding {
        target: root.model
        property: "rightToLeft"
        value: root.LayoutMirroring.enabled
    }

    UIPresentationAnchorView {
        anchor: root.model.listBalloonAnchor
    }

    UISceneFrame {
        onFrameChanged: root.model.listBalloonFrame = frame
    }

    TaskListKeyboardObserver {
        onChange: shown => root.model.keyboardVisible = shown
    }

    MacTaskListKeyboardNavigation {
        anchors.fill: parent
        move: offset => root.model.moveTab(offset)
    }

    TaskListBackground {
        objectName: "app-shell-task-list-background"
        anchors.fill: parent
        image: root.model.backgroundImage
        canvas: Env.theme.surface.canvas
        Accessible.ignored: true
    }

    // Tab order, decided: the balloon (under the toolbar), the tab strip, the composer docked at
    // the bottom, then the rows it lies over, so that a task is typed without a Tab per row.
    Loader {
        anchors.fill: parent
        z: 2
        sourceComponent: root.balloon
    }

    Column {
        id: stack

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        z: 1
        spacing: 0

        Loader {
            objectName: "app-shell-task-list-tasks-tabs"
            width: parent.width
            sourceComponent: root.tabStrip
        }

        // Only while it is there does the slot report its height: removed, the last one holds.
        Repeater {
            model: !root.model.keyboardVisible && root.model.advertisement !== null ? 1 : 0

            TaskListAdvertisementPlacement {
                id: advertisementSlot

                width: stack.width
                advertisement: root.model.advertisement

                onHeightChanged: root.model.setAdvertisementHeight(advertisementSlot.height)
                Component.onCompleted: root.model.setAdvertisementHeight(advertisementSlot.height)
            }
        }
    }

    Column {
        id: bottomBar

        // Tab reaches it before the rows it lies over (see above).
        readonly property bool dockedBar: true

        objectName: "app-shell-task-list-bottom-bar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        z: 1
        spacing: 0

        onHeightChanged: root.model.bottomBarHeight = bottomBar.height
        Component.onCompleted: root.model.bottomBarHeight = bottomBar.height

        Loader {
            width: parent.width
            active: root.model.selecting
            visible: active
            sourceComponent: root.selectionBar
        }

        // A Repeater, not a Loader: Qt 6.4's Loader refuses this file's bound components.
        Repeater {
            model: root.model.selecting ? 0 : 1

            Item {
                width: bottomBar.width
                implicitHeight: placement.implicitHeight + 2 * Env.theme.spacing.small

                TaskListComposerPlacement {
                    id: placement

                    x: Env.theme.spacing.large
                    y: Env.theme.spacing.small
                    width: parent.width - 2 * Env.theme.spacing.large

                    TaskListComposerView {
                        width: parent.width
                        model: root.model.composer
                    }
                }
            }
        }
    }

    Item {
        id: pageArea

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: stack.bottom
        anchors.bottom: parent.bottom

        Loader {
            objectName: "app-shell-task-list-tasks-columns"
            anchors.fill: parent
            active: root.model.usesColumns
            visible: active
            sourceComponent: root.columns
        }

        // Made anew for each shown tab; the page reaches under the element above by the fade.
        Repeater {
            model: root.model.usesColumns ? [] : [root.model.shownTab]

            Loader {
                required property string modelData

                objectName: "app-shell-task-list-tasks"
                y: -root.model.listTopFade
                width: pageArea.width
                height: pageArea.height + root.model.listTopFade
                sourceComponent: root.page

                // Qt Quick 6.4 has no opacity mask without an extra module: a gradient in the
                // canvas colour fades the page's top instead.
                Rectangle {
                    objectName: "app-shell-task-list-tasks-fade"
                    width: parent.width
                    height: root.model.listTopFade
                    visible: height > 0
                    z: 1
                    gradient: Gradient {
                        GradientStop {
                            position: 0
                            color: Env.theme.surface.canvas
                        }
                        GradientStop {
                            position: 1
                            color: Qt.rgba(Env.theme.surface.canvas.r,
                                           Env.theme.surface.canvas.g,
                                           Env.theme.surface.canvas.b, 0)
                        }
                    }
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        z: 2
        sourceComponent: root.alerts
    }

    TaskListReopenAllConfirmation {
        count: root.model.reopenAllConfirmationCount

        onCancel: root.model.cancelReopenAll()
        onConfirm: root.model.confirmReopenAll()
    }

    TaskListDeleteConfirmation {
        taskID: root.model.deletingTaskID

        onCancel: root.model.cancelDelete()
        onConfirm: root.model.confirmDelete()
    }
}
