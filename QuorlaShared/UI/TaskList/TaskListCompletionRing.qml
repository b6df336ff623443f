pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The round completion control: a 22-point ring with, by `style` ("fill", "checkmark",
// "mutedCheckmark"), a disc and a checkmark that grow in as the task completes, inside a 44 by 44
// hit area. A click or Space calls `toggle` once; the ring shows the new state only when the
// caller passes it. While `busy` it takes no input and is dimmed. Screen readers read `label`,
// the state as the value ("Completed", "Open") and a toggle.
UIButton {
    id: root

    required property bool completed
    required property bool busy
    required property string label
    required property string accessibilityIdentifier
    required property string style
    // False: a change of `completed` or `busy` shows at once.
    property bool animates: true

    signal toggle

    readonly property var colors: TaskListRowStyle.ringColors(root.style, root.completed)

    objectName: root.accessibilityIdentifier
    implicitWidth: UIMetrics.minimumInteractiveSize
    implicitHeight: UIMetrics.minimumInteractiveSize
    padding: 0
    focusPolicy: Qt.StrongFocus
    enabled: !root.busy
    opacity: root.busy ? 0.52 : 1
    state: root.completed ? "completed" : "open"

    // A check box to assistive technology (Qt gives a checkable button that role), checked from
    // the first frame: the button's own `checked` is what Qt hands on when a screen reader
    // connects. A click's own toggle is undone at once; the state is the caller's.
    checkable: true
    checked: root.completed
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.label
    // Qt 6.4 buttons have no accessible value: the state is their description.
    Accessible.description: TaskListRowStyle.completionValue(root.Env.appLocale, root.completed)
    Accessible.checkable: true
    Accessible.checked: root.completed

    onClicked: {
        root.checked = Qt.binding(() => root.completed);
        root.toggle();
    }

    function accessibleToggleAction() {
        if (AssistiveActions.allowed(root)) {
            root.clicked();
        }
    }

    Behavior on opacity {
        enabled: root.animates && !root.Env.reduceMotion

        NumberAnimation {
            duration: 150
        }
    }

    background: Rectangle {
        anchors.centerIn: parent
        width: 30
        height: 30
        radius: width / 2
        color: "transparent"
        visible: root.visualFocus
        border.width: 2
        border.color: Env.theme.border.focus
    }

    contentItem: Item {
        Item {
            anchors.centerIn: parent
            width: 22
            height: 22

            Rectangle {
                objectName: root.accessibilityIdentifier + "-ring"
                anchors.fill: parent
                radius: width / 2
                antialiasing: true
                color: "transparent"
                border.width: TaskListRowStyle.ringWidth
                border.color: Env.theme.color(root.colors.ring)

                Behavior on border.color {
                    enabled: root.animates && !root.Env.reduceMotion

                    ColorAnimation {
                        duration: 150
                    }
                }
            }

            Rectangle {
                id: disc

                objectName: root.accessibilityIdentifier + "-disc"
                anchors.fill: parent
                anchors.margins: TaskListRowStyle.ringWidth + TaskListRowStyle.fillGap
                visible: root.colors.disc !== ""
                radius: width / 2
                antialiasing: true
                color: Env.theme.color(root.colors.disc)
            }

            TaskListCompletionCheckmark {
                id: mark

                objectName: root.accessibilityIdentifier + "-checkmark"
                anchors.centerIn: parent
                width: 12
                height: 12
                visible: root.colors.checkmark !== ""
                lineWidth: TaskListRowStyle.ringWidth
                color: Env.theme.color(root.colors.checkmark)
                Accessible.ignored: true
            }
        }
    }

    states: [
        State {
            name: "completed"

            PropertyChanges {
                disc.opacity: 1
                disc.scale: 1
                mark.trimEnd: 1
                mark.scale: 1
            }
        },
        State {
            name: "open"

            PropertyChanges {
                disc.opacity: 0
                disc.scale: 0.4
                mark.trimEnd: 0
                mark.scale: 0.4
            }
        }
    ]

    // Chosen by the new state; none under reduce motion. The disc grows on a spring under a
    // checkmark and linearly alone; a curve chosen in a binding would lose its spring on the way
    // into the animation, so each style has its own transitions (the first enabled one runs).
    transitions: [
        Transition {
            to: "completed"
            enabled: root.animates && !root.Env.reduceMotion && root.style === "fill"

            NumberAnimation {
                target: disc
                properties: "opacity,scale"
                duration: 150
            }
        },
        Transition {
            to: "open"
            enabled: root.animates && !root.Env.reduceMotion && root.style === "fill"

            NumberAnimation {
                target: disc
                properties: "opacity,scale"
                duration: 150
            }
        },
        Transition {
            to: "completed"
            enabled: root.animates && !root.Env.reduceMotion

            NumberAnimation {
                target: disc
                property: "opacity"
                duration: 150
            }
            NumberAnimation {
                targets: [disc, mark]
                property: "scale"
                duration: TaskListMotionCurves.completingSpringDuration
                easing: TaskListMotionCurves.completingSpring
            }
            NumberAnimation {
                target: mark
                property: "trimEnd"
                duration: 250
                easing: TaskListMotionCurves.easeOut
            }
        },
        Transition {
            to: "open"
            enabled: root.animates && !root.Env.reduceMotion

            NumberAnimation {
                target: disc
                property: "opacity"
                duration: 150
            }
            NumberAnimation {
                targets: [disc, mark]
                property: "scale"
                duration: TaskListMotionCurves.reopeningSpringDuration
                easing: TaskListMotionCurves.reopeningSpring
            }
            NumberAnimation {
                target: mark
                property: "trimEnd"
                duration: 150
                easing: TaskListMotionCurves.easeOut
            }
        }
    ]
}
