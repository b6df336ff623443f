import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The announcements of the host's state under the screen's title: a state view while they load,
// after a failure (its retry calls the model's) and when there are none, else the dated timeline
// of their cards, at most 680 wide and centred on the canvas, tinted with the accent text colour.
// The environment's locale goes to the model; the screen loads nothing itself.
Item {
    id: root

    required property AnnouncementsScreenModel model
    readonly property string title: root.model.title

    objectName: Identifiers.appShell.announcementsScreen
    Env.tint: root.Env.theme.text.accent

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    ReadableWidth {
        anchors.fill: parent

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            // A pushed screen's title: the stack's bar shows only the way back.
            ScreenHeading {
                objectName: "app-shell-screen-heading"
                Layout.fillWidth: true
                Layout.margins: root.Env.theme.spacing.large
                Layout.bottomMargin: 0
                text: root.title
            }

            Loader {
                Layout.fillWidth: true
                Layout.fillHeight: true
                sourceComponent: root.model.showsList ? timeline : stateView
            }
        }
    }

    Component {
        id: stateView

        AppStateView {
            objectName: Identifiers.appShell.announcementsState
            variant: root.model.stateVariant
            title: root.model.stateTitle
            message: root.model.stateMessage
            primaryAction: root.model.primaryAction ?? null
            onPrimaryTriggered: root.model.retry()
        }
    }

    Component {
        id: timeline

        ListView {
            id: list

            clip: true
            // No current row: the view would keep its card alive off screen.
            currentIndex: -1
            boundsBehavior: Flickable.StopAtBounds
            // Leading 12, trailing 20: margins are not mirrored by themselves.
            leftMargin: list.LayoutMirroring.enabled ? root.Env.theme.spacing.xlarge
                                                     : root.Env.theme.spacing.medium
            rightMargin: list.LayoutMirroring.enabled ? root.Env.theme.spacing.medium
                                                      : root.Env.theme.spacing.xlarge
            topMargin: root.Env.theme.spacing.large
            model: root.model.rows
            ScrollBar.vertical: UIScrollBar {
                policy: ScrollBar.AsNeeded
            }

            delegate: AnnouncementRow {
                width: list.width - list.leftMargin - list.rightMargin
                onOpenLink: url => root.model.openLink(url)
            }
        }
    }
}
