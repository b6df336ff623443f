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
// Each row has its presentation anchor (TaskListRowMenuSource), its context menu (a secondary
// click or the Menu key), its menu dialog (its more) and its deletion through the screen's model.
// A row the model calls reorderable is dragged by a proxy over the page, in this process only,
// and takes drops of the rows' drag key; the model decides the drop and reports the move.
//
//     TaskListScreenView { page: Component { TaskListPageView { model: ... } } }
Item {
    id: root

    required property TaskListPageModel model
    readonly property TaskListScreenModel screen: root.model.screen

    readonly property real sidePadding: Env.theme.spacing.large

    // The context menu of the row `source` (a TaskListRowMenuSource) at `position` in `item`; a
    // task without entries opens none.
    function showContextMenu(source, item, position) {
        const taskID = source.taskID;
        const anchor = source.anchor;
        const entries = root.screen.contextMenu(taskID, root.Env.appLocale);
        if (entries.length === 0) {
            return;
        }
        const menu = contextMenuComponent.createObject(root, {
            "entries": entries
        });
        menu.chosen.connect(path => root.screen.chooseContextMenuEntry(
                                taskID, path, anchor, root.Env.activityShareAnchor));
        menu.popup(item, position.x, position.y);
    }

    // The proxy takes the row's place and follows the pointer from `pressPosition` in the row.
    function beginDrag(rowItem, taskID, title, pressPosition) {
        const at = rowItem.mapToItem(root, 0, 0);
        dragProxy.taskID = taskID;
        dragProxy.title = title;
        dragProxy.x = at.x;
        dragProxy.y = at.y;
        dragProxy.startY = at.y;
        dragProxy.width = rowItem.width;
        dragProxy.height = rowItem.height;
        dragProxy.Drag.hotSpot = pressPosition;
        dragProxy.Drag.start();
    }

    function moveDrag(offset) {
        dragProxy.y = dragProxy.startY + offset;
    }

    function endDrag(dropped) {
        if (!dragProxy.Drag.active) {
            return;
        }
        if (dropped) {
            dragProxy.Drag.drop();
        } else {
            dragProxy.Drag.cancel();
        }
    }
    readonly property bool animates: root.model.content === "list" && !Env.reduceMotion

    // After a completion from the keyboard: the next task row below `index` takes the focus for
    // `reason`, else the nearest above, else the row itself, so the focus never falls back to the
    // window as the ring waits and the row moves.
    function focusRowAfterCompletion(index, reason) {
        const candidates = [];
        for (let at = index + 1; at < list.count; ++at) {
            candidates.push(at);
        }
        for (let at = index - 1; at >= 0; --at) {
            candidates.push(at);
        }
        candidates.push(index);
        root.focusFirstRowOf(candidates, reason);
    }

    // After the focused row left the list (its task moved or deleted): the task row now at its
    // `index` takes the focus for `reason`, else the next one below, else the nearest above.
    function focusRowInPlaceOf(index, reason) {
        const candidates = [];
        for (let at = Math.max(index, 0); at < list.count; ++at) {
            candidates.push(at);
        }
        for (let at = Math.min(index, list.count) - 1; at >= 0; --at) {
            candidates.push(at);
        }
        root.focusFirstRowOf(candidates, reason);
    }

    function focusFirstRowOf(candidates, reason) {
        for (const at of candidates) {
            let element = list.itemAtIndex(at);
            if (element === null) {
                // Out of view, so not made: brought into view.
                list.positionViewAtIndex(at, ListView.Contain);
                element = list.itemAtIndex(at);
            }
            if (element !== null && element.focusRow(reason)) {
                return;
            }
        }
    }

    Component.onCompleted: root.model.viewAppeared()
    Component.onDestruction: root.model.viewDisappeared()

    AppStateView {
        objectName: "app-shell-task-list-tasks-state"
        // The view places its own content; given its own width it wraps by the page's. Pages
        // side by side show their symbols and titles on one line.
        anchors.fill: parent
        anchors.leftMargin: root.sidePadding
        anchors.rightMargin: root.sidePadding
        visible: root.model.content === "state"
        titleAtMiddle: true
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

            // Tab runs through the elements in the order they were made: one made later (a new
            // task at the top, one taken from the pool) is put back where it shows.
            function restackLater() {
                FocusOrder.stackTopToBottomSoon(list.contentItem);
            }

            // The row a keyboard user was last on, by its element's identifier, its place and the
            // reason of its focus. A popup closing after that row was made anew (its task changed
            // while the popup was open) leaves the focus on the view or on the element's loader,
            // no control; the row takes it back. A row that left the list (its task moved away)
            // leaves it on the view; the row now in its place takes it.
            property string focusedRow: ""
            property string focusedTaskID: ""
            property int focusedRowIndex: -1
            property int focusedRowReason: Qt.OtherFocusReason

            // The element `item` lies in, or null outside the rows.
            function elementOf(item) {
                for (let each = item; each !== null && each !== list; each = each.parent) {
                    if (each.parent === list.contentItem && each.identifier !== undefined) {
                        return each;
                    }
                }
                return null;
            }

            // Whether the focus is in the view on no control of its own, or on one of an element
            // let go of into the pool (Qt Quick leaves the focus on a hidden item).
            function focusStrayed(focused) {
                if (focused === null) {
                    return false;
                }
                const element = list.elementOf(focused);
                return (element !== null && element.pooled)
                        || (focused.focusPolicy === undefined
                            && (focused === list || element !== null));
            }

            function followFocus() {
                const focused = list.Window.activeFocusItem;
                if (list.focusStrayed(focused)) {
                    Qt.callLater(list.focusRowAgain);
                    return;
                }
                const element = list.elementOf(focused);
                if (element !== null) {
                    list.focusedRow = element.identifier;
                    list.focusedTaskID = element.row.taskID;
                    list.focusedRowIndex = element.index;
                    list.focusedRowReason = focused.focusReason ?? Qt.OtherFocusReason;
                }
            }

            function focusRowAgain() {
                if (!list.focusStrayed(list.Window.activeFocusItem) || list.focusedRow.length === 0) {
                    return;
                }
                const elements = list.contentItem.children;
                for (let at = 0; at < elements.length; ++at) {
                    const element = elements[at];
                    if (element.identifier === list.focusedRow && element.visible
                            && element.focusRow !== undefined
                            && element.focusRow(list.focusedRowReason)) {
                        return;
                    }
                }
                // Not a row scrolled out of view, which keeps its place in the list.
                if (list.focusedTaskID.length > 0
                        && root.model.elementIndex(list.focusedTaskID) < 0) {
                    root.focusRowInPlaceOf(list.focusedRowIndex, list.focusedRowReason);
                }
            }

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
            // Older rows say when they come and go as their delegates are shown and let go.
            cacheBuffer: 0
            // A row scrolled out waits for the next one scrolled in: making one costs a frame.
            reuseItems: true
            bottomMargin: root.model.screen.bottomBarHeight
            boundsBehavior: Flickable.StopAtBounds
            model: root.model
            // No current element: the view would give its current one the focus as rows come and
            // go, taking it from the row button a keyboard user is on.
            currentIndex: -1
            Accessible.role: Accessible.List
            ScrollBar.vertical: UIScrollBar {}

            Connections {
                target: list.Window.window

                function onActiveFocusItemChanged() {
                    list.followFocus();
                }
            }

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

            // Lays the rows out again once a displacement has ended. A row's place that changes
            // while it moves (a row above grew a second line) only marks where a next move would
            // go; Qt 6.4 drops it when the move ends, leaving the row over its neighbour. A change
            // of the spacing makes the list lay every row out anew, each where it belongs now.
            function layOutAgain() {
                const spacing = list.spacing;
                list.spacing = spacing + 1;
                list.spacing = spacing;
            }

            Transition {
                id: displacement

                SequentialAnimation {
                    ParallelAnimation {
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
                    ScriptAction {
                        script: list.layOutAgain()
                    }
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
                required property int rowIndex
                required property bool reorderable
                required property bool movesEarlier
                required property bool movesLater
                required property int index
                // Let go of and waiting in the view's pool: hidden (so it reports nothing), and
                // its next task's values set without animation.
                property bool pooled: false

                width: ListView.view.width
                visible: !element.pooled
                // The focused row's place follows its moves.
                onIndexChanged: {
                    if (!element.pooled && element.identifier === list.focusedRow) {
                        list.focusedRowIndex = element.index;
                    }
                }
                ListView.onPooled: {
                    element.pooled = true;
                    if (list.elementOf(list.Window.activeFocusItem) === element) {
                        Qt.callLater(list.focusRowAgain);
                    }
                }
                // A row let go of while it still faded in keeps the opacity it had reached: taken
                // back, it shows whole (an insertion's own transition starts from 0 again).
                ListView.onReused: {
                    element.pooled = false;
                    element.opacity = 1;
                }
                onYChanged: list.restackLater()
                Component.onCompleted: list.restackLater()
                height: shown.item === null ? 0 : shown.item.implicitHeight

                // The canvas under the element, opaque while no workspace image shows through: a
                // scroll moves every row, and the software scene graph unites the rectangles of the
                // nodes that moved into one region at a cost growing with its pieces; an opaque
                // node takes its pieces out of it, and what lies under it is not painted.
                Rectangle {
                    anchors.fill: parent
                    visible: !root.screen.hasBackgroundImage
                    color: Env.theme.surface.canvas
                    Accessible.ignored: true
                }

                // Whether the element is a task row that took the focus.
                function focusRow(reason) {
                    if (shown.item === null || shown.item.focusRow === undefined) {
                        return false;
                    }
                    shown.item.focusRow(reason);
                    return true;
                }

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

                    TaskListRowMenuSource {
                        id: swipeable

                        readonly property string taskID: element.row.taskID
                        // The older task this row shows, "" for none or while pooled.
                        readonly property string olderTaskID:
                            element.kind === "previousCompletedTask" && !element.pooled
                            ? swipeable.taskID : ""
                        property string reportedOlderTaskID: ""

                        function reportOlder() {
                            const shownID = swipeable.olderTaskID;
                            if (shownID === swipeable.reportedOlderTaskID) {
                                return;
                            }
                            if (swipeable.reportedOlderTaskID !== "") {
                                root.model.olderTaskVisibilityChanged(
                                    swipeable.reportedOlderTaskID, false);
                            }
                            swipeable.reportedOlderTaskID = shownID;
                            if (shownID !== "") {
                                root.model.olderTaskVisibilityChanged(shownID, true);
                            }
                        }

                        function focusRow(reason) {
                            rowView.focusRow(reason);
                        }

                        objectName: element.identifier + "-swipeable"
                        implicitHeight: rowView.implicitHeight
                        Accessible.role: Accessible.Grouping

                        onOlderTaskIDChanged: swipeable.reportOlder()
                        Component.onCompleted: swipeable.reportOlder()
                        Component.onDestruction: {
                            if (swipeable.reportedOlderTaskID !== "") {
                                root.model.olderTaskVisibilityChanged(
                                    swipeable.reportedOlderTaskID, false);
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
                            hasMore: true
                            hasDelete: true
                            hasMoveEarlier: element.movesEarlier
                            hasMoveLater: element.movesLater
                            draggable: element.reorderable
                            animates: !element.pooled
                            menuPresentation: ({
                                    "title": root.screen.accessibleMenuTitle,
                                    "presented": root.screen.menuPresented
                                                 && root.screen.dialogPresented(
                                                     swipeable.taskID, root.model.tab),
                                    "actions": root.screen.accessibleMenu,
                                    "select": id => root.screen.chooseDialogEntry(
                                                  swipeable.taskID, id, swipeable.anchor,
                                                  root.Env.activityShareAnchor),
                                    "dismiss": () => root.screen.writeDialogPresented(
                                                   swipeable.taskID, root.model.tab, false)
                                })

                            onOpen: root.model.openTask(swipeable.taskID)
                            onToggleCompletion: {
                                // Read first: the ring lets the focus go as it turns busy.
                                const fromKeyboard = rowView.completionFocused
                                                     && rowView.completionFocusReason
                                                        !== Qt.MouseFocusReason;
                                const reason = rowView.completionFocusReason;
                                root.model.toggleCompletion(swipeable.taskID);
                                if (fromKeyboard) {
                                    root.focusRowAfterCompletion(element.index, reason);
                                }
                            }
                            onMore: root.screen.openRowMenu(swipeable.taskID, element.row.title,
                                                            root.model.tab, root.Env.appLocale)
                            onContextMenu: position => root.showContextMenu(swipeable, rowView,
                                                                            position)
                            onDeleteTask: root.screen.requestDelete(swipeable.taskID)
                            onMoveEarlier: root.model.moveEarlier(element.rowIndex)
                            onMoveLater: root.model.moveLater(element.rowIndex)
                            onDragStarted: position => root.beginDrag(
                                               rowView, swipeable.taskID, element.row.title,
                                               position)
                            onDragMoved: offset => root.moveDrag(offset)
                            onDragEnded: dropped => root.endDrag(dropped)
                        }

                        // Only the rows' own drags, which carry the key; no highlight.
                        DropArea {
                            anchors.fill: rowView
                            enabled: element.reorderable
                            keys: [root.model.dragKey]

                            onDropped: drop => {
                                const source = drop.source;
                                const payload = source && source.Drag
                                              ? source.Drag.mimeData[root.model.dragKey]
                                              : undefined;
                                drop.accepted = root.model.dropOnRow(payload, element.rowIndex,
                                                                     drop.y, rowView.height);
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

                            UIButton {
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

                        UIButton {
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

    // What moves under the pointer while a row is dragged; the row keeps its place. Its drag
    // never leaves the process.
    Item {
        id: dragProxy

        property string taskID: ""
        property string title: ""
        property real startY: 0

        visible: dragProxy.Drag.active
        z: 1
        Accessible.ignored: true
        Drag.dragType: Drag.Internal
        Drag.keys: [root.model.dragKey]
        Drag.mimeData: ({
                [root.model.dragKey]: root.model.dragPayload(dragProxy.taskID)
            })

        Rectangle {
            anchors.fill: parent
            radius: Env.theme.radius.control
            color: Env.theme.surface.elevated
            border.width: 1
            border.color: Env.theme.border.strong
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: Env.theme.spacing.small
            width: parent.width - 2 * Env.theme.spacing.small
            text: dragProxy.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            font: Env.theme.fonts.body
            color: Env.theme.text.primary
        }
    }

    Component {
        id: contextMenuComponent

        TaskListRowContextMenu {}
    }
}
