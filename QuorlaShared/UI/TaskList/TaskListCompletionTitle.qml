pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// A task row's title: primary while open, the done colour once completed, struck through from
// the leading edge as the task completes. Qt strikes a text in its own colour, so the strike is a
// done-coloured struck copy clipped to the progress of the completion; at rest it covers the base
// text exactly. The caller gives the font and the line limit (0: wrap without limit).
Item {
    id: root

    required property string title
    required property bool completed
    property string appearance: "standard"
    property font font: root.Env.theme.fonts.body
    property int lineLimit: 1
    // False: a change of `completed` shows at once.
    property bool animates: true

    readonly property color doneColor:
        root.Env.theme.color(TaskListRowStyle.titleDoneColorPath(root.appearance))
    // How far the strike reaches from the leading edge, 0 to 1.
    property real progress: 0

    implicitWidth: base.implicitWidth
    implicitHeight: base.implicitHeight
    state: root.completed ? "completed" : "open"

    Text {
        id: base

        objectName: "title"
        width: root.width
        text: root.title
        textFormat: Text.PlainText
        font: root.font
        wrapMode: root.lineLimit > 0 ? Text.NoWrap : Text.Wrap
        maximumLineCount: root.lineLimit > 0 ? root.lineLimit : 2147483647
        elide: root.lineLimit > 0 ? Text.ElideRight : Text.ElideNone
        horizontalAlignment: Text.AlignLeft
        Accessible.ignored: true
    }

    Item {
        id: strike

        objectName: "title-strike"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.width * root.progress
        clip: true
        Accessible.ignored: true

        Text {
            x: -strike.x
            width: root.width
            // Laid out only once some of it shows: an open title never does.
            text: root.progress > 0 ? base.text : ""
            textFormat: Text.PlainText
            font: TaskListRowStyle.struckOut(root.font)
            wrapMode: base.wrapMode
            maximumLineCount: base.maximumLineCount
            elide: base.elide
            horizontalAlignment: Text.AlignLeft
            color: root.doneColor
            Accessible.ignored: true
        }
    }

    states: [
        State {
            name: "completed"

            PropertyChanges {
                base.color: root.doneColor
                root.progress: 1
            }
        },
        State {
            name: "open"

            PropertyChanges {
                base.color: root.Env.theme.text.primary
                root.progress: 0
            }
        }
    ]

    transitions: [
        Transition {
            to: "completed"
            enabled: root.animates && !root.Env.reduceMotion

            ColorAnimation {
                target: base
                property: "color"
                duration: 250
                easing: TaskListMotionCurves.easeOut
            }
            NumberAnimation {
                target: root
                property: "progress"
                duration: 250
                easing: TaskListMotionCurves.easeOut
            }
        },
        Transition {
            to: "open"
            enabled: root.animates && !root.Env.reduceMotion

            ColorAnimation {
                target: base
                property: "color"
                duration: 150
                easing: TaskListMotionCurves.easeOut
            }
            NumberAnimation {
                target: root
                property: "progress"
                duration: 150
                easing: TaskListMotionCurves.easeOut
            }
        }
    ]
}
