pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// A task row's menu dialog, at the row (its parent): the presentation's title, always shown,
// one button per entry in order (a destructive one in the error colour), then Cancel. It is up
// while `presentation.presented`; choosing an entry calls `presentation.select(id)` before the
// dialog closes, and any close (an entry, Cancel, Escape) calls `presentation.dismiss()`, which
// writes false through the row's binding. It never runs an entry nor opens its children.
//
// `presentation`: {title, presented, actions: [{id, label, destructive, identifier}],
// select(id), dismiss()}; undefined shows nothing.
Dialog {
    id: root

    property var presentation: undefined

    readonly property bool wanted: root.presentation !== undefined && root.presentation !== null
                                   && root.presentation.presented

    function follow() {
        if (root.wanted && !root.visible) {
            root.open();
        } else if (!root.wanted && root.visible) {
            root.close();
        }
    }

    function choose(id) {
        root.presentation.select(id);
        root.close();
    }

    // Under the row, kept inside the window by the margins.
    y: parent ? parent.height : 0
    width: Math.min(360, parent ? parent.width : 360)
    margins: Env.theme.spacing.small
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    // The heading, which names the dialog.
    title: root.presentation ? root.presentation.title : ""
    header: null
    contentWidth: root.availableWidth

    onWantedChanged: root.follow()
    Component.onCompleted: root.follow()
    onClosed: {
        if (root.presentation) {
            root.presentation.dismiss();
        }
    }

    background: Rectangle {
        color: root.Env.theme.surface["default"]
        radius: root.Env.theme.radius.surface
        border.width: 1
        border.color: root.Env.theme.border["default"]
    }

    component EntryButton: UITextButton {
        id: button

        property color labelColor: root.Env.theme.text.primary

        width: parent ? parent.width : implicitWidth
        font: root.Env.theme.fonts.body
        Accessible.name: button.text

        contentItem: Text {
            text: button.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: button.font
            color: button.labelColor
        }

        background: Rectangle {
            implicitHeight: UIMetrics.minimumInteractiveSize
            radius: root.Env.theme.radius.control
            color: button.down ? root.Env.theme.surface.muted : root.Env.theme.surface.canvas
            border.width: button.visualFocus ? 2 : 0
            border.color: root.Env.theme.border.focus
        }
    }

    contentItem: Column {
        spacing: root.Env.theme.spacing.small

        Text {
            objectName: "app-shell-task-list-tasks-menu-title"
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: root.Env.theme.fonts.bodySemibold
            color: root.Env.theme.text.secondary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Repeater {
            model: root.presentation ? root.presentation.actions : []

            EntryButton {
                required property var modelData

                objectName: modelData.identifier
                text: modelData.label
                labelColor: modelData.destructive ? root.Env.theme.status.error
                                                  : root.Env.theme.text.primary
                onClicked: root.choose(modelData.id)
            }
        }

        EntryButton {
            objectName: "app-shell-task-list-tasks-menu-cancel"
            text: TaskListMenuTexts.menuCancel(root.Env.appLocale)
            font: root.Env.theme.fonts.bodySemibold
            onClicked: root.close()
        }
    }
}
