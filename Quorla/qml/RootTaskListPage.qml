import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI
import Quorla.App

// One tab's page: the state the host gives it, a list's rows, or Today's sections (pinned,
// overdue, today; an empty one left out). Rows come from the host's row models, built as the
// views ask for them; each has a one-pixel line below it.
Item {
    id: page

    required property RootTaskListHost host
    required property string tab
    // The screen's row menu (RootTaskRowMenu).
    required property var rowMenu

    readonly property var shown: page.host.pages[page.tab] ?? ({"content": "state",
                                                               "variant": "loading"})
    readonly property string kind: page.shown.content
    readonly property real sidePadding: page.Env.theme.spacing.large

    objectName: "app-shell-task-list-page-" + page.tab

    AppStateView {
        objectName: "app-shell-task-list-tasks-state"
        // The view centres its own content; given its own width it wraps by the page's.
        anchors.fill: parent
        anchors.leftMargin: page.sidePadding
        anchors.rightMargin: page.sidePadding
        visible: page.kind === "state"
        variant: page.shown.variant ?? "loading"
        title: page.shown.title ?? ""
        message: page.shown.message ?? ""
    }

    ListView {
        objectName: "app-shell-task-list-tasks-list"
        anchors.fill: parent
        visible: page.kind === "list"
        clip: true
        bottomMargin: page.host.screen.bottomBarHeight
        model: page.kind === "list" ? page.host.listRows(page.tab.slice(5)) : null
        ScrollBar.vertical: ScrollBar {}

        delegate: RootTaskListRow {
            width: ListView.view.width
        }
    }

    Flickable {
        anchors.fill: parent
        visible: page.kind === "today"
        clip: true
        contentHeight: sections.implicitHeight + page.host.screen.bottomBarHeight
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: sections

            width: parent.width

            RootTaskListSection {
                width: sections.width
                sectionID: "pinned"
                rows: page.host.pinnedRows
            }

            RootTaskListSection {
                width: sections.width
                sectionID: "overdue"
                heading: page.host.overdueHeading
                headingColor: page.Env.theme.status.warning
                rows: page.host.overdueRows
            }

            RootTaskListSection {
                width: sections.width
                sectionID: "today"
                heading: page.host.todayHeading
                rows: page.host.todayRows
            }
        }
    }

    // A Today section: its heading, when it has one, over its rows; left out without rows.
    component RootTaskListSection: Column {
        id: section

        required property string sectionID
        property string heading: ""
        property color headingColor: section.Env.theme.text.secondary
        required property RootTaskListRowModel rows
        readonly property real padding: section.Env.theme.spacing.large

        objectName: "app-shell-task-list-tasks-" + section.sectionID
        visible: section.rows.count > 0

        Text {
            x: section.padding
            width: section.width - 2 * section.padding
            visible: section.heading !== ""
            topPadding: section.Env.theme.spacing.medium
            bottomPadding: section.Env.theme.spacing.xsmall
            text: section.heading
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: section.Env.theme.fonts.label
            color: section.headingColor
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Repeater {
            model: section.rows

            RootTaskListRow {
                width: section.width
            }
        }
    }

    // One row of a page, as the row models give it: a press opens the task, the ring completes
    // it, a secondary press or the row's "more" opens its menu.
    component RootTaskListRow: Item {
        id: rowItem

        required property var row
        required property string identifier
        readonly property real padding: rowItem.Env.theme.spacing.large

        implicitHeight: rowView.implicitHeight + 1

        TaskListRowView {
            id: rowView

            x: rowItem.padding
            width: rowItem.width - 2 * rowItem.padding
            row: rowItem.row
            accessibilityIdentifier: rowItem.identifier

            onOpen: page.host.openTask(rowItem.row.taskID)
            onToggleCompletion: page.host.toggleCompletion(rowItem.row.taskID)
            onMore: page.rowMenu.show(rowItem.row.taskID, rowView,
                                      Qt.point(rowView.width / 2, rowView.height))
            onDeleteTask: page.rowMenu.deleteRequested(rowItem.row.taskID)

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: (eventPoint) => page.rowMenu.show(rowItem.row.taskID, rowView,
                                                            eventPoint.position)
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            x: rowItem.padding
            width: rowItem.width - 2 * rowItem.padding
            height: 1
            color: rowItem.Env.theme.border.default
        }
    }
}
