pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The list that takes the tasks of a list being deleted, shown at that list's menu button only.
// Escape or a click outside closes it without a choice.
Dialog {
    id: root

    required property ListManagerScreenModel screen
    required property string listId

    readonly property bool wanted: root.screen.destinationListId === root.listId

    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: parent ? parent.width - width : 0
    y: parent ? parent.height : 0
    width: 280
    // The heading, which names the dialog.
    title: root.screen.texts.deleteDestinationTitle
    header: null
    contentWidth: root.availableWidth
    onWantedChanged: root.wanted ? root.open() : root.close()
    // Built while wanted, it opens at once.
    Component.onCompleted: {
        if (root.wanted) {
            root.open();
        }
    }
    // Closed by the user (Escape, a click outside, an entry); a close because the stage was
    // left has nothing to report.
    onClosed: {
        if (root.wanted) {
            root.screen.destinationClosed();
        }
    }

    background: Rectangle {
        color: root.Env.theme.surface["default"]
        radius: root.Env.theme.radius.surface
        border.width: 1
        border.color: root.Env.theme.border.default
    }

    component Entry: ItemDelegate {
        id: entry

        Layout.fillWidth: true
        font: root.Env.theme.fonts.body
        // An item delegate takes no focus of its own; here each entry is a choice Tab reaches.
        focusPolicy: Qt.StrongFocus
        Accessible.name: entry.text

        // As `UIButton`'s: Qt 6.4 answers the Press action and does nothing.
        function accessiblePressAction() {
            if (AssistiveActions.allowed(entry)) {
                entry.clicked();
            }
        }

        contentItem: Text {
            text: entry.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: entry.font
            color: root.Env.theme.text.primary
        }

        background: Rectangle {
            implicitHeight: UIMetrics.minimumInteractiveSize
            radius: root.Env.theme.radius.control
            color: entry.down || entry.visualFocus ? root.Env.theme.surface.muted : "transparent"
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        Text {
            Layout.fillWidth: true
            Layout.bottomMargin: root.Env.theme.spacing.small
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.theme.fonts.meta
            color: root.Env.theme.text.secondary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Repeater {
            model: root.wanted ? root.screen.destinationItems : []

            delegate: Entry {
                required property var modelData

                objectName: modelData.identifier
                text: modelData.label
                onClicked: root.screen.selectDestination(modelData.key)
            }
        }

        Entry {
            objectName: Identifiers.listManager.menu + "-cancel"
            text: root.screen.texts.cancel
            onClicked: root.screen.cancelDestination()
        }
    }
}
