import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The window's navigation over its navigator: a stack kept equal to `navigator.path` over the
// task list, and three sheets: the task detail (a stack of its own kept equal to
// `taskDetailPath`, its root rebuilt whenever the detail's route changes), the list manager and
// the new workspace. Builders: `root(route)` and `destination(route)` give the Component of a
// screen (which receives `route` when it declares it), `lists()` and `newWorkspace()` those of
// the sheets. The user's back (`goBack`, the platform's Back key, and Escape on a pushed screen)
// first asks the top screen's own `goBack()` when it has one (true: it went back itself), else
// writes the path without its last route through the navigator, never while `navigationLocked`;
// in the task detail it goes back through the detail's path the same way, and Escape closes the
// detail only from its root. Closing a sheet by Escape or a click outside writes false into its
// flag. A screen that goes gives the focus back to the control that had it on the screen beneath
// as it was pushed (`PageFocus`), else to that screen's first control. URLs given to `openURL` go
// to the navigator. Each sheet is a dialog named by its title: `taskDetailTitle`, and the
// `sheetTitle` the content of the other two declares.
WindowPresentationContext {
    id: host

    required property AppNavigator navigator
    property bool navigationLocked: false
    required property var root
    required property var destination
    required property var lists
    required property var newWorkspace
    property string taskDetailTitle

    signal newWorkspaceDidDismiss

    readonly property alias mainStack: mainStack
    readonly property alias taskDetailSheet: taskDetailSheet
    readonly property alias taskDetailStack: taskDetailStack
    readonly property alias listsSheet: listsSheet
    readonly property alias newWorkspaceSheet: newWorkspaceSheet

    function openURL(url) {
        host.navigator.handleOpenURLText(url);
    }

    function goBack() {
        const top = mainStack.currentItem;
        if (host.navigationLocked || (top && top.screenWentBack && top.screenWentBack())) {
            return;
        }
        if (host.navigator.path.length > 0) {
            host.navigator.path = RouteLists.withoutLast(host.navigator.path);
        }
    }

    function goBackInTaskDetail() {
        const top = taskDetailStack.currentItem;
        if (host.navigationLocked || (top && top.screenWentBack && top.screenWentBack())) {
            return;
        }
        if (host.navigator.taskDetailPath.length > 0) {
            host.navigator.taskDetailPath = RouteLists.withoutLast(host.navigator.taskDetailPath);
        }
    }

    // Pops `stack` to the routes it shares with `path` and pushes the rest. The screen left on
    // top by a pop has the focus back; one covered by a push keeps who had it.
    function follow(stack, path, pushed) {
        const kept = RouteLists.commonPrefix(stack.routes, path);
        const popped = stack.depth - 1 > kept;
        if (popped) {
            stack.pop(stack.get(kept), StackView.Immediate);
        }
        if (kept < path.length) {
            PageFocus.cover(stack.currentItem);
        } else if (popped) {
            PageFocus.uncover(stack.currentItem);
        }
        for (let index = kept; index < path.length; ++index) {
            stack.push(pushed, {"route": path[index]}, StackView.Immediate);
        }
        stack.routes = path;
    }

    function sync() {
        host.follow(mainStack, host.navigator.path, mainDestination);
        taskDetailSheet.followNavigator();
        host.followFlag(listsSheet, host.navigator.listsPresented);
        host.followFlag(newWorkspaceSheet, host.navigator.newWorkspacePresented);
    }

    function followFlag(sheet, presented) {
        if (presented && !sheet.opened && !sheet.visible) {
            sheet.open();
        } else if (!presented && sheet.visible) {
            sheet.close();
        }
    }

    Component.onCompleted: host.sync()

    Connections {
        target: host.navigator

        function onStateChanged() {
            host.sync();
        }
    }

    Shortcut {
        sequences: [StandardKey.Back]
        onActivated: taskDetailSheet.visible ? host.goBackInTaskDetail() : host.goBack()
    }

    // Not while a popup that takes Escape is open: Qt Quick holds a window's shortcuts off then.
    Shortcut {
        sequence: StandardKey.Cancel
        enabled: mainStack.depth > 1
        onActivated: host.goBack()
    }

    Component {
        id: mainDestination

        IconOnlyNavigationBackButton {
            id: mainPushed

            property var route

            // The screen's own back, when it has one.
            function screenWentBack() {
                const screen = routeScreen.item;
                return screen !== null && typeof screen.goBack === "function" && screen.goBack();
            }

            onTriggered: host.goBack()

            RouteScreen {
                id: routeScreen

                anchors.fill: parent
                route: mainPushed.route
                screen: host.destination(mainPushed.route)
            }
        }
    }

    StackView {
        id: mainStack

        // The routes pushed, in order.
        property var routes: []

        anchors.fill: parent
        initialItem: RouteScreen {
            route: host.navigator.taskList
            screen: host.root(host.navigator.taskList)
        }
    }

    UISheet {
        id: taskDetailSheet

        // The route the root screen was built for.
        property var shownRoute: null

        function followNavigator() {
            const detail = host.navigator.taskDetail;
            if (detail === null || detail === undefined) {
                shownRoute = null;
                taskDetailRoot.active = false;
            } else if (!RouteLists.same(detail, shownRoute)) {
                // A new route gets a new root: nothing of the old screen's state survives.
                shownRoute = RouteLists.copy(detail);
                taskDetailRoot.active = false;
                taskDetailRoot.active = true;
            }
            host.followFlag(taskDetailSheet, host.navigator.taskDetailPresented);
            if (taskDetailSheet.visible) {
                host.follow(taskDetailStack, host.navigator.taskDetailPath, taskDetailPushed);
            }
        }

        title: host.taskDetailTitle
        closePolicy: host.navigationLocked ? Popup.NoAutoClose
                                           : Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: {
            if (host.navigator.taskDetailPresented) {
                host.navigator.taskDetailPresented = false;
            }
        }
        onOpened: host.follow(taskDetailStack, host.navigator.taskDetailPath, taskDetailPushed)

        SheetHeaderHost {
            anchors.fill: parent

            // Inside the sheet, which lets its own shortcuts through; before its closing on
            // Escape.
            Shortcut {
                sequence: StandardKey.Cancel
                enabled: taskDetailSheet.opened && host.navigator.taskDetailPath.length > 0
                onActivated: host.goBackInTaskDetail()
            }

            StackView {
                id: taskDetailStack

                property var routes: []

                anchors.fill: parent
                initialItem: Item {
                    Loader {
                        id: taskDetailRoot

                        anchors.fill: parent
                        active: false
                        sourceComponent: Item {
                            RouteScreen {
                                anchors.fill: parent
                                route: taskDetailSheet.shownRoute
                                screen: host.destination(taskDetailSheet.shownRoute)
                            }

                            SheetRootCloseButton {
                                isRoot: host.navigator.taskDetailPath.length === 0
                                identifier: "app-shell-task-detail-screen-close"
                                onTriggered: host.navigator.dismissTaskDetail()
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: taskDetailPushed

        SheetPushedScreen {
            id: pushed

            property var route

            // The screen's own back, when it has one.
            function screenWentBack() {
                const screen = pushedScreen.item;
                return screen !== null && typeof screen.goBack === "function" && screen.goBack();
            }

            depth: RouteLists.pushedDepth(host.navigator.taskDetailPath, pushed.route)

            IconOnlyNavigationBackButton {
                anchors.fill: parent
                onTriggered: host.goBackInTaskDetail()

                RouteScreen {
                    id: pushedScreen

                    anchors.fill: parent
                    route: pushed.route
                    screen: host.destination(pushed.route)
                }
            }
        }
    }

    UISheet {
        id: listsSheet

        title: listsSheetContent.item !== null && listsSheetContent.item.sheetTitle !== undefined
               ? listsSheetContent.item.sheetTitle : ""

        Loader {
            id: listsSheetContent

            anchors.fill: parent
            active: listsSheet.visible
            sourceComponent: host.lists()
        }

        onClosed: {
            if (host.navigator.listsPresented) {
                host.navigator.listsPresented = false;
            }
        }
    }

    UISheet {
        id: newWorkspaceSheet

        title: newWorkspaceSheetContent.item !== null && newWorkspaceSheetContent.item.sheetTitle !== undefined
               ? newWorkspaceSheetContent.item.sheetTitle : ""

        Loader {
            id: newWorkspaceSheetContent

            anchors.fill: parent
            active: newWorkspaceSheet.visible
            sourceComponent: host.newWorkspace()
        }

        onClosed: {
            if (host.navigator.newWorkspacePresented) {
                host.navigator.newWorkspacePresented = false;
            }
            host.newWorkspaceDidDismiss();
        }
    }
}
