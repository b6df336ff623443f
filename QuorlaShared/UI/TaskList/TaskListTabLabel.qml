pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// The text of one task list tab: the title and, when `count` is a whole number, " · " and the
// count. The size is always that of the selected (heavier) rendering, so a change of `selected`
// only cross-fades between the regular and the emphasized row and never moves the strip. The
// control holding the label carries its accessible name; the label itself reads nothing.
Item {
    id: root

    property string title
    property bool selected: false
    property bool signal: false
    // Undefined, or a whole number (0 and negatives are shown too).
    property var count: undefined

    readonly property string countText: TaskListTabLabelStyle.countText(root.count)

    implicitWidth: reserving.implicitWidth
    implicitHeight: reserving.implicitHeight
    // Its ideal height always; a container may make it narrower, which cuts the title.
    height: implicitHeight
    Accessible.ignored: true

    component LabelRow: Row {
        id: row

        property string title
        property string countText
        property bool signal: false
        property bool emphasized: false
        property font font
        property real availableWidth: Infinity

        spacing: 0
        Accessible.ignored: true

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, row.availableWidth - countLabel.implicitWidth))
            text: row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: row.font
            color: Env.theme.color(TaskListTabLabelStyle.colorPath(row.emphasized, row.signal))
            Accessible.ignored: true
        }
        Text {
            id: countLabel

            anchors.verticalCenter: parent.verticalCenter
            visible: row.countText !== ""
            // Right to left, a right-to-left mark makes the dot and the space lead from the title's
            // side ("12 · title"); the text itself has no strong direction.
            text: (countLabel.LayoutMirroring.enabled ? "\u200F" : "") + row.countText
            textFormat: Text.PlainText
            font: row.font
            color: Env.theme.color(TaskListTabLabelStyle.colorPath(row.emphasized, row.signal))
            Accessible.ignored: true
        }
    }

    // Takes the label's place in the heavier weight whatever the selection; never drawn.
    LabelRow {
        id: reserving

        title: root.title
        countText: root.countText
        signal: root.signal
        objectName: "task-list-tab-label-reserving"
        emphasized: root.selected
        font: Env.theme.fonts.label
        opacity: 0
    }
    LabelRow {
        title: root.title
        countText: root.countText
        signal: root.signal
        objectName: "task-list-tab-label-regular"
        anchors.centerIn: parent
        availableWidth: root.width
        font: Env.theme.fonts.labelRegular
        opacity: root.selected ? 0 : 1

        Behavior on opacity {
            enabled: !root.Env.reduceMotion

            NumberAnimation {
                duration: 220
                easing: TaskListMotionCurves.easeInOut
            }
        }
    }
    LabelRow {
        title: root.title
        countText: root.countText
        signal: root.signal
        objectName: "task-list-tab-label-emphasized"
        anchors.centerIn: parent
        availableWidth: root.width
        emphasized: true
        font: Env.theme.fonts.label
        opacity: root.selected ? 1 : 0

        Behavior on opacity {
            enabled: !root.Env.reduceMotion

            NumberAnimation {
                duration: 220
                easing: TaskListMotionCurves.easeInOut
            }
        }
    }
}
