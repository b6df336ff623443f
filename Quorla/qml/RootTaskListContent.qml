import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI
import Quorla.App

// Without the bound pragma: the screen makes its slots from these components in its own context.
// The task list screen over its host: the view's locale goes to the host, the host's values to
// the screen, and the slots show the host's tabs and pages (one page, or one per column).
Item {
    id: content

    required property RootTaskListHost host

    Component.onCompleted: content.host.appear()

    Binding {
        target: content.host
        property: "locale"
        value: content.Env.appLocale
    }

    TaskListScreenView {
        anchors.fill: parent
        model: content.host.screen
        tabStrip: tabStrip
        page: singlePage
        columns: columnPages
        background: backgroundImage
    }

    Component {
        id: backgroundImage

        Image {
            objectName: "app-shell-task-list-background-image"
            width: content.width
            height: content.height
            visible: content.host.backgroundSource !== ""
            source: content.host.backgroundSource
            fillMode: Image.PreserveAspectCrop
            asynchronous: false
            Accessible.ignored: true
        }
    }

    Component {
        id: tabStrip

        Flickable {
            implicitHeight: tabRow.implicitHeight
            contentWidth: tabRow.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: tabRow

                leftPadding: content.Env.theme.spacing.small
                rightPadding: content.Env.theme.spacing.small

                Repeater {
                    model: content.host.screen.tabs

                    AbstractButton {
                        id: tabButton

                        required property string modelData
                        readonly property string title: content.host.tabTitles[modelData] ?? ""

                        objectName: modelData === "today" ? "app-shell-task-list-today-tab"
                                                          : "app-shell-task-list-tab-" + modelData
                        implicitWidth: layout.implicitWidth
                        implicitHeight: layout.implicitHeight
                        Accessible.role: Accessible.PageTab
                        Accessible.name: tabButton.title
                        Accessible.selected: modelData === content.host.screen.shownTab

                        onClicked: content.host.selectTab(modelData)

                        background: Rectangle {
                            color: "transparent"
                            radius: content.Env.theme.radius.control
                            visible: tabButton.visualFocus
                            border.width: 2
                            border.color: content.Env.theme.border.focus
                        }

                        contentItem: TaskListTabLayout {
                            id: layout

                            TaskListTabLabel {
                                title: tabButton.title
                                selected: tabButton.modelData === content.host.screen.shownTab
                                count: tabButton.modelData === "today"
                                       ? content.host.todayCount : undefined
                            }
                        }
                    }
                }
            }
        }
    }

    RootTaskRowMenu {
        id: taskRowMenu

        host: content.host

        onDeleteRequested: taskID => deleteConfirmation.taskID = taskID
    }

    RootTaskDeleteConfirmation {
        id: deleteConfirmation

        host: content.host
    }

    Component {
        id: singlePage

        RootTaskListPage {
            host: content.host
            tab: content.host.screen.shownTab
            rowMenu: taskRowMenu
        }
    }

    Component {
        id: columnPages

        ListView {
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: content.Env.theme.spacing.large
            rightMargin: content.Env.theme.spacing.large
            clip: true
            model: content.host.screen.tabs

            delegate: RootTaskListPage {
                required property string modelData

                width: content.host.screen.columnWidth
                height: ListView.view.height
                host: content.host
                tab: modelData
                rowMenu: taskRowMenu
            }
        }
    }
}
