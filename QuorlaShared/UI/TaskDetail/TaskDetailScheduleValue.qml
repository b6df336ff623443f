import QtQuick
import Quorla.UI

// The due row's value: the one-line summary at its ideal width when the width it is given holds
// it, else one trailing line per relative-due line, no space between them; without lines the
// summary (or "None"). Its implicit width is always the one-line width, so the row offers that.
Item {
    id: root

    required property taskDetailScheduleSummary schedule

    readonly property var lines: root.schedule.recurrenceDueLines(Env.appLocale)
    readonly property var summaryText: root.schedule.displayText(Env.appLocale)
    readonly property bool oneLine: root.lines.length === 0 || oneLineText.implicitWidth <= root.width

    implicitWidth: oneLineText.implicitWidth
    implicitHeight: root.oneLine ? oneLineText.implicitHeight : stack.implicitHeight

    TaskDetailValueText {
        id: oneLineText

        objectName: root.objectName.length > 0 ? root.objectName + "-text" : ""
        anchors.right: parent.right
        width: root.lines.length === 0 ? root.width : implicitWidth
        visible: root.oneLine
        value: root.summaryText
    }

    Column {
        id: stack

        anchors.right: parent.right
        width: root.width
        spacing: 0
        visible: !root.oneLine

        Repeater {
            model: root.lines

            TaskDetailValueText {
                required property string modelData

                objectName: root.objectName.length > 0 ? root.objectName + "-line-" + modelData : ""
                width: stack.width
                value: modelData
            }
        }
    }
}
