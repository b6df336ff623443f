pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Quorla.UI

// The "New announcement" balloon over the task list screen, its tip pointing up at the settings
// button: offered and timed by TaskListAnnouncementBalloonModel, made anew for each announcement,
// fading in and out over 0.2 s (whatever the reduce-motion setting). A click hides it and opens
// the announcements. For the screen's `balloon` slot, which covers the whole screen.
Item {
    id: root

    required property TaskListScreenModel model

    TaskListAnnouncementBalloonModel {
        id: balloon

        screen: root.model
    }

    // One delegate per offered announcement, so another one starts from a hidden balloon.
    Repeater {
        model: balloon.offered ? [balloon.balloonID] : []

        Item {
            width: root.width
            height: root.height

            Column {
                id: stack

                anchors.top: parent.top
                anchors.topMargin: balloon.top
                anchors.right: parent.right
                anchors.rightMargin: Math.max(root.Env.theme.spacing.small,
                                              balloon.trailing - root.Env.theme.spacing.large)
                spacing: 0
                opacity: balloon.visible ? 1 : 0
                visible: stack.opacity > 0

                Behavior on opacity {
                    NumberAnimation {
                        duration: 200
                        easing: TaskListMotionCurves.easeInOut
                    }
                }

                // Points up; its centre lies `large` in from the stack's trailing edge.
                Shape {
                    objectName: "app-shell-announcement-balloon-tip"
                    anchors.right: parent.right
                    anchors.rightMargin: root.Env.theme.spacing.large
                                         - root.Env.theme.spacing.medium / 2
                    width: root.Env.theme.spacing.medium
                    height: root.Env.theme.spacing.xsmall
                    Accessible.ignored: true

                    ShapePath {
                        strokeWidth: -1
                        fillColor: root.Env.theme.accent["default"]
                        startX: root.Env.theme.spacing.medium / 2
                        startY: 0

                        PathLine {
                            x: root.Env.theme.spacing.medium
                            y: root.Env.theme.spacing.xsmall
                        }
                        PathLine {
                            x: 0
                            y: root.Env.theme.spacing.xsmall
                        }
                        PathLine {
                            x: root.Env.theme.spacing.medium / 2
                            y: 0
                        }
                    }
                }

                UIButton {
                    id: button

                    objectName: Identifiers.appShell.announcementBalloon
                    text: TaskListChromeTexts.newAnnouncement(root.Env.appLocale)
                    leftPadding: root.Env.theme.spacing.medium
                    rightPadding: root.Env.theme.spacing.medium
                    topPadding: root.Env.theme.spacing.small
                    bottomPadding: root.Env.theme.spacing.small
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    Accessible.role: Accessible.Button
                    Accessible.name: button.text

                    onClicked: balloon.open()

                    contentItem: UIStandaloneButtonLabel {
                        text: button.text
                        color: root.Env.theme.accent.onAccent
                        wrapMode: Text.NoWrap
                        maximumLineCount: 1
                    }

                    background: Item {
                        UIShadow {
                            color: root.Env.theme.overlay.shadow
                            blur: balloon.shadowBlur
                            offsetY: balloon.shadowOffsetY
                            radius: root.Env.theme.radius.control
                        }

                        Rectangle {
                            anchors.fill: parent
                            radius: root.Env.theme.radius.control
                            color: root.Env.theme.accent["default"]
                            border.width: button.visualFocus ? 2 : 0
                            border.color: root.Env.theme.border.focus
                        }
                    }
                }
            }
        }
    }
}
