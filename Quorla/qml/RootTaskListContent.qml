import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI
import Quorla.App

// Without the bound pragma: the screen makes its slots from these components in its own context.
// The task list screen over its host: the view's locale goes to the host, the host's values to
// the screen, and the slots show the tab strip, the host's pages (one page, or one per column,
// each with its rows' menus, deletion and drags), the selection bar and the announcement balloon.
Item {
    id: content

    required property RootTaskListHost host

    Component.onCompleted: content.host.appear()

    Binding {
        target: content.host
        property: "locale"
        value: content.Env.appLocale
    }

    // The workspace menu, the search and the settings in the bar above the screen.
    WindowToolbar {
        id: toolbar

        anchors.fill: parent

        TaskListToolbar {
            model: content.host.screen
        }

        TaskListScreenView {
            anchors.fill: parent
            anchors.topMargin: toolbar.barHeight
            model: content.host.screen
            tabStrip: tabStrip
            page: singlePage
            columns: columnPages
            selectionBar: selectionBar
            balloon: announcementBalloon
        }
    }

    Component {
        id: tabStrip

        TaskListTabStrip {
            model: content.host.screen
        }
    }

    Component {
        id: announcementBalloon

        TaskListAnnouncementBalloon {
            model: content.host.screen
        }
    }

    Component {
        id: selectionBar

        TaskListSelectionBar {
            model: content.host.screen
        }
    }

    Component {
        id: singlePage

        TaskListPageView {
            model: content.host.screen.pageModel(content.host.screen.shownTab)
        }
    }

    Component {
        id: columnPages

        // The columns span the screen's width; each page pads its own rows.
        TaskListColumnStrip {
            model: content.host.screen
        }
    }
}
