pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorla.UI

// A picture of the task list in the theme in force: two tabs, an open and a completed row and the
// composer with its sample text. Nothing in it reacts: a blocker above takes every press and
// hover, and the components keep their enabled look; Tab and Shift+Tab pass over it. Read out as
// one static text.
Item {
    id: root

    readonly property SettingsThemePreviewModel model: SettingsThemePreviewModel {
        locale: root.Env.appLocale
    }

    // The last item outside that had the focus, which tells the way Tab goes.
    property Item focusedBefore: null

    function holds(item) {
        for (let ancestor = item; ancestor; ancestor = ancestor.parent) {
            if (ancestor === stack) {
                return true;
            }
        }
        return false;
    }

    // The focus came onto a sample control: on to the first item beyond the picture, the way it
    // was going.
    function passOver(item) {
        const forward = root.focusedBefore === null
                        || root.focusedBefore.nextItemInFocusChain(true) === item;
        let next = item.nextItemInFocusChain(forward);
        while (next && next !== item && root.holds(next)) {
            next = next.nextItemInFocusChain(forward);
        }
        if (next && !root.holds(next)) {
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
        }
    }

    Connections {
        target: root.Window.window

        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem;
            if (!item) {
                return;
            }
            if (root.holds(item)) {
                // After the focus change in progress has ended.
                Qt.callLater(root.passOver, item);
            } else {
                root.focusedBefore = item;
            }
        }
    }

    implicitWidth: stack.implicitWidth + 2 * Env.theme.spacing.large
    implicitHeight: stack.implicitHeight

    ColumnLayout {
        id: stack

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Env.theme.spacing.large
        anchors.rightMargin: Env.theme.spacing.large
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Env.theme.spacing.small
            Layout.bottomMargin: Env.theme.spacing.small
            spacing: Env.theme.spacing.small

            TaskListTabLayout {
                TaskListTabLabel {
                    objectName: "theme-preview-tab-work"
                    title: root.model.workList
                    selected: true
                }
            }
            TaskListTabLayout {
                TaskListTabLabel {
                    title: root.model.personalList
                }
            }
            Item {
                Layout.fillWidth: true
            }
        }

        TaskListRowView {
            Layout.fillWidth: true
            row: root.model.openRow
            accessibilityIdentifier: "theme-preview-open"
        }

        TaskListRowView {
            Layout.fillWidth: true
            row: root.model.completedRow
            accessibilityIdentifier: "theme-preview-completed"
        }

        TaskListComposerView {
            Layout.fillWidth: true
            Layout.topMargin: Env.theme.spacing.small
            Layout.bottomMargin: Env.theme.spacing.small
            model: root.model.composer
        }
    }

    // Above everything: takes presses and hovers so that nothing below sees them.
    MouseArea {
        objectName: "app-shell-settings-theme-preview"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        Accessible.role: Accessible.StaticText
        Accessible.name: root.model.accessibleName
    }
}
