pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The strip of tabs at the top of the task list screen: Today, one tab per list and the button
// that opens the list manager, scrolling sideways without scroll bars. It keeps the shown tab in
// view: on a change of the shown tab, the lists, its widths, the list-manager button's place or
// the layout direction, it scrolls on the next turn (TaskListTabStripModel) with Today at the
// leading end, the last list with the list-manager button at the trailing end, any other tab
// centred. For the screen's `tabStrip` slot.
Flickable {
    id: root

    required property TaskListScreenModel model
    readonly property real margin: Env.theme.spacing.large
    readonly property bool mirrored: root.LayoutMirroring.enabled

    implicitHeight: row.implicitHeight
    contentWidth: row.width
    contentHeight: row.height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    function scrollToShownTab() {
        if (root.model !== null) {
            strip.scheduleScroll(root.model.shownTab);
        }
    }

    function tabItem(key) {
        if (key === "today") {
            return todayTab;
        }
        for (let index = 0; index < listTabs.count; ++index) {
            const item = listTabs.itemAt(index);
            if (item !== null && item.key === key) {
                return item;
            }
        }
        return null;
    }

    onWidthChanged: root.scrollToShownTab()
    onContentWidthChanged: root.scrollToShownTab()
    onMirroredChanged: root.scrollToShownTab()

    TaskListTabStripModel {
        id: strip

        screen: root.model

        onScrollDue: key => {
            row.forceLayout();
            const tab = root.tabItem(key);
            if (tab === null) {
                return;
            }
            root.contentX = strip.offset(key, tab.x, tab.width, listsButton.x, listsButton.width,
                                         row.width, root.width, root.margin, root.mirrored);
        }
    }

    // A page tab to assistive technology (Qt hands a tab button that role when a reader connects,
    // a plain button the button role); the selection is the model's, so a click checks nothing.
    component Tab: TabButton {
        id: tab

        required property string key
        required property string title
        property var count: undefined

        readonly property bool selected: tab.key === root.model.shownTab

        checkable: false
        autoExclusive: false
        padding: 0
        implicitWidth: layout.implicitWidth
        implicitHeight: layout.implicitHeight
        Accessible.role: Accessible.PageTab
        Accessible.name: tab.count !== undefined ? tab.title + " · " + tab.count : tab.title
        Accessible.description: ""
        Accessible.selected: tab.selected
        // Qt 6.4 answers Press on a tab button and does nothing, and lists it for a page tab only
        // when a handler takes it.
        Accessible.onPressAction: {
            if (AssistiveActions.allowed(tab)) {
                tab.clicked();
            }
        }

        onClicked: strip.selectTab(tab.key)

        background: Rectangle {
            color: "transparent"
            radius: root.Env.theme.radius.control
            visible: tab.visualFocus
            border.width: 2
            border.color: root.Env.theme.border.focus
        }

        contentItem: TaskListTabLayout {
            id: layout

            TaskListTabLabel {
                title: tab.title
                selected: tab.selected
                signal: tab.count !== undefined && tab.count > 0
                count: tab.count
            }
        }
    }

    Row {
        id: row

        objectName: Identifiers.appShell.taskListDestinations
        leftPadding: root.margin
        rightPadding: root.margin
        topPadding: root.Env.theme.spacing.small
        bottomPadding: root.Env.theme.spacing.small
        spacing: root.Env.theme.spacing.small

        Tab {
            id: todayTab

            objectName: Identifiers.appShell.taskListTodayTab
            key: "today"
            title: TaskListChromeTexts.today(root.Env.appLocale)
            count: strip.todayCount
        }

        Repeater {
            id: listTabs

            model: strip.lists

            Tab {
                required property var modelData

                objectName: modelData.identifier
                key: modelData.key
                title: modelData.label
            }
        }

        UIButton {
            id: listsButton

            objectName: Identifiers.appShell.openLists
            implicitWidth: UIMetrics.minimumInteractiveSize
            implicitHeight: UIMetrics.minimumInteractiveSize
            Accessible.role: Accessible.Button
            Accessible.name: TaskListChromeTexts.lists(root.Env.appLocale)

            onClicked: strip.openLists()
            onXChanged: root.scrollToShownTab()
            onWidthChanged: root.scrollToShownTab()

            background: Rectangle {
                color: "transparent"
                radius: width / 2
                visible: listsButton.visualFocus
                border.width: 2
                border.color: root.Env.theme.border.focus
            }

            contentItem: Item {
                Image {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    sourceSize: Qt.size(44, 44)
                    fillMode: Image.PreserveAspectFit
                    source: UIImages.tinted("ellipsis.circle", root.Env.theme.text.secondary)
                    Accessible.ignored: true
                }
            }
        }
    }
}
