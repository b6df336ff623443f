import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// One tab's page of the task list over its TaskListPageModel: the state view the model names, or
// its elements in one lazy list (task rows, the completed heading with reopen-all, the older
// completed button, rows, progress and retry, Today's section headings). The scroll position
// tracking around the list starts the page at the remembered task and reports the task at the top
// at rest; the model's scroll requests put their row at the top at once. Rows come, go and move
// with the row spring on list pages only, and never under reduced motion. The list leaves room
// for the screen's bottom bar. Without the bound pragma: Qt 6.4's Loader refuses bound
// components, and each element's Loader makes one of the components below.
//
//     TaskListScreenView { page: Component { TaskListPageView { model: ... } } }
Item {
    id: root

    required property TaskListPageModel model

    // A row's menu is asked for (its "more", or a secondary click at `position` in `item`), or
    // its deletion (the Delete key): the screen answers both.
    signal menuRequested(string taskID, Item item, point position)
    signal deleteRequested(string taskID)

    readonly property real sidePadding: Env.theme.spacing.large
    readonly property bool animates: root.model.content === "list" && !Env.reduceMotion

    Component.onCompleted: root.model.viewAppeared()
    Component.onDestruction: root.model.viewDisappeared()

    AppStateView {
        objectName: "app-shell-task-list-tasks-state"
        // The view centres its own content; given its own width it wraps by the page's.
        anchors.fill: parent
        anchors.leftMargin: root.sidePadding
        anchors.rightMargin: root.sidePadding
        visible: root.model.content === "state"
        variant: root.model.stateVariant === "" ? "loading" : root.model.stateVariant
        title: TaskListPageTexts.stateText(root.Env.appLocale, root.model.stateTitleKey)
        message: TaskListPageTexts.stateText(root.Env.appLocale, root.model.stateMessageKey)
        primaryAction: root.model.stateHasActions
                       ? {"label": TaskListPageTexts.retryLabel(root.Env.appLocale),
                          "disabled": false} : null
        secondaryAction: root.model.stateHasActions
                         ? {"label": TaskListPageTexts.contactLabel(root.Env.appLocale),
                            "disabled": false} : null
        Accessible.role: Accessible.Grouping

        onPrimaryTriggered: root.model.retry()
        onSecondaryTriggered: root.model.contactSupport()
    }

    TaskListScrollPositionTracking {
        id: tracking

        anchors.fill: parent
        visible: root.model.content !== "state"
        rememberedTaskID: root.model.rememberedTaskID
        taskIDs: root.model.taskIDs

        onFirstVisibleTaskChanged: taskID => root.model.reportFirstVisibleTask(taskID)
        onScrollToTaskRequested: taskID => list.toTop(taskID)

        Connections {
            target: root.model

            function onScrollToTaskRequested(taskID) {
                list.toTop(taskID);
            }
        }

        ListView {
            id: list

            function toTop(taskID) {
                const at = root.model.elementIndex(taskID);
                if (at >= 0) {
                    list.positionViewAtIndex(at, ListView.Beginning);
                }
            }

            objectName: root.model.content === "today" ? "app-shell-task-list-tasks"
                                                       : "app-shell-task-list-tasks-list"
            anchors.fill: parent
            clip: true
            // Older rows say when they come and go as their delegates are made and let go.
            cacheBuffer: 0
            bottomMargin: root.model.screen.bottomBarHeight
            boundsBehavior: Flickable.StopAtBounds
            model: root.model
            Accessible.role: Accessible.List
            ScrollBar.vertical: ScrollBar {}

            add: root.animates ? addition : null
            remove: root.animates ? removal : null
            move: root.animates ? displacement : null
            displaced: root.animates ? displacement : null

            Transition {
                id: addition

                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: TaskListMotionCurves.rowSpringDuration
                    easing: TaskListMotionCurves.rowSpring
                }
            }

            Transition {
                id: removal

                NumberAnimation {
                    property: "opacity"
                    to: 0
                    duration: TaskListMotionCurves.rowSpringDuration
                    easing: TaskListMotionCurves.rowSpring
                }
            }

            Transition {
                id: displacement

                NumberAnimation {
                    property: "y"
                    duration: TaskListMotionCurves.rowSpringDuration
                    easing: TaskListMotionCurves.rowSpring
                }
                // A displaced row that was still coming in ends up shown.
                NumberAnimation {
                    property: "opacity"
                    to: 1
                    duration: TaskListMotionCurves.rowSpringDuration
                    easing: TaskListMotionCurves.rowSpring
                }
            }

            delegate: Item {
                id: element

                required property string kind
                required property taskListRow row
                required property string identifier
                required property string appearance
                required property var selected
                required property string heading

                width: ListView.view.width
                height: shown.item === null ? 0 : shown.item.implicitHeight

                Loader {
                    id: shown

                    x: root.sidePadding
                    width: element.width - 2 * root.sidePadding
                    sourceComponent: {
                        switch (element.kind) {
                        case "task":
                        case "previousCompletedTask":
                            return taskRow;
                        case "completedHeading":
                            return completedHeading;
                        case "previousCompleted":
                            return olderButton;
                        case "previousCompletedLoading":
                            return olderLoading;
                        case "previousCompletedRetry":
                            return olderRetry;
                        case "section":
                            return sectionHeading;
                        }
                        return null;
                    }
                }

                Component {
                    id: taskRow

                    Item {
                        id: swipeable

                        readonly property string taskID: element.row.taskID
                        readonly property bool older: element.kind === "previousCompletedTask"

                        objectName: element.identifier + "-swipeable"
                        implicitHeight: rowView.implicitHeight
                        Accessible.role: Accessible.Grouping

                        Component.onCompleted: {
                            if (swipeable.older) {
                                root.model.olderTaskVisibilityChanged(swipeable.taskID, true);
                            }
                        }
                        Component.onDestruction: {
                            if (swipeable.older) {
                                root.model.olderTaskVisibilityChanged(swipeable.taskID, false);
                            }
                        }

                        TaskListTaskPosition {
                            taskID: swipeable.taskID
                        }

                        TaskListRowView {
                            id: rowView

                            width: swipeable.width
                            height: swipeable.height
                            row: element.row
                            accessibilityIdentifier: element.identifier
                            appearance: element.appearance
                            selected: element.selected

                            onOpen: root.model.openTask(swipeable.taskID)
                            onToggleCompletion: root.model.toggleCompletion(swipeable.taskID)
                            onMore: root.menuRequested(swipeable.taskID, rowView,
                                                       Qt.point(rowView.width / 2, rowView.height))
                            onDeleteTask: root.deleteRequested(swipeable.taskID)

                            TapHandler {
                                acceptedButtons: Qt.RightButton
                                onTapped: eventPoint => root.menuRequested(swipeable.taskID,
                                                                           rowView,
                                                                           eventPoint.position)
                            }
                        }

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: Env.theme.border.default
                        }
                    }
                }

                Component {
                    id: completedHeading

                    // A layout keeps its own implicit height: the padding goes around it.
                    Item {
                        implicitHeight: headingRow.implicitHeight + 2 * Env.theme.spacing.small
                        Accessible.role: Accessible.Heading
                        Accessible.name: headingText.text

                        RowLayout {
                            id: headingRow

                            y: Env.theme.spacing.small
                            width: parent.width
                            spacing: Env.theme.spacing.small

                            Text {
                                id: headingText

                                objectName: element.identifier
                                Layout.fillWidth: true
                                Layout.minimumWidth: 0
                                text: TaskListPageTexts.completedHeading(root.Env.appLocale)
                                textFormat: Text.PlainText
                                // Set, so it follows the layout's mirroring.
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font: Env.defaultFont
                                color: Env.theme.text.primary
                            }

                            AbstractButton {
                                id: reopenAll

                                objectName: "app-shell-task-list-tasks-completed-reopen-all"
                                visible: root.model.reopenAllShown
                                enabled: !root.model.reopenAllBusy
                                Layout.leftMargin: Env.theme.spacing.small - parent.spacing
                                implicitWidth: Math.max(UIMetrics.minimumInteractiveSize,
                                                        reopenLabel.implicitWidth)
                                implicitHeight: Math.max(UIMetrics.minimumInteractiveSize,
                                                         reopenLabel.implicitHeight)
                                focusPolicy: Qt.StrongFocus
                                Accessible.role: Accessible.Button
                                Accessible.name: reopenLabel.text

                                onClicked: root.model.requestReopenAll()

                                background: Rectangle {
                                    color: "transparent"
                                    radius: Env.theme.radius.control
                                    visible: reopenAll.visualFocus
                                    border.width: 2
                                    border.color: Env.theme.border.focus
                                }

                                contentItem: Text {
                                    id: reopenLabel

                                    text: TaskListPageTexts.reopenAllLabel(root.Env.appLocale)
                                    textFormat: Text.PlainText
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    font: Env.theme.fonts.body
                                    color: Env.theme.text.accent
                                    opacity: reopenAll.enabled ? (reopenAll.pressed ? 0.6 : 1) : 0.4
                                }
                            }
                        }
                    }
                }

                Component {
                    id: olderButton

                    Item {
                        implicitHeight: button.implicitHeight + 2 * Env.theme.spacing.small

                        TaskListPreviousCompletedButton {
                            id: button

                            anchors.centerIn: parent
                            count: root.model.olderCount
                            expanded: root.model.olderExpanded
                            offeredWidth: parent.width

                            onToggle: root.model.toggleOlderCompleted()
                        }
                    }
                }

                Component {
                    id: olderLoading

                    UIFormRow {
                        objectName: element.identifier
                        showsSeparator: false

                        TintedBusyIndicator {
                            anchors.horizontalCenter: parent.horizontalCenter
                            color: Env.theme.text.secondary
                            Accessible.name: TaskListPageTexts.stateText(root.Env.appLocale,
                                                                         "bootstrap.title")
                        }
                    }
                }

                Component {
                    id: olderRetry

                    UIFormRow {
                        showsSeparator: false

                        AbstractButton {
                            id: retry

                            objectName: element.identifier
                            width: parent.width
                            implicitHeight: Math.max(UIMetrics.minimumInteractiveSize,
                                                     retryLabel.implicitHeight)
                            focusPolicy: Qt.StrongFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: retryLabel.text

                            onClicked: root.model.retryOlderCompleted()

                            background: Rectangle {
                                color: "transparent"
                                radius: Env.theme.radius.control
                                visible: retry.visualFocus
                                border.width: 2
                                border.color: Env.theme.border.focus
                            }

                            contentItem: Text {
                                id: retryLabel

                                text: TaskListPageTexts.retryLabel(root.Env.appLocale)
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font: Env.theme.fonts.body
                                color: Env.theme.text.accent
                                opacity: retry.pressed ? 0.6 : 1
                            }
                        }
                    }
                }

                Component {
                    id: sectionHeading

                    Item {
                        objectName: element.identifier
                        implicitHeight: element.heading === ""
                                        ? 0 : headingText.implicitHeight
                                          + 2 * Env.theme.spacing.small

                        Text {
                            id: headingText

                            y: Env.theme.spacing.small
                            width: parent.width
                            visible: element.heading !== ""
                            text: element.heading
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.Wrap
                            font: Env.defaultFont
                            color: Env.theme.text.secondary
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                    }
                }
            }
        }
    }
}
