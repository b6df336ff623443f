pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// A capsule of a symbol (or a member's avatar) and a one-line title, centred in a frame at least
// 44 high whose whole area takes input; callers wrap it in their buttons and menus. `avatar` is a
// taskListAvatar or undefined; `maxTextWidth` undefined leaves the title its natural width, else
// it is cut with an ellipsis there. A new title cross-fades in 0.15 s, at once under reduce
// motion. Selection changes the colours only, never the size.
Item {
    id: root

    required property string title
    required property string icon
    property bool selected: false
    property var avatar: undefined
    property var maxTextWidth: undefined

    readonly property bool hasAvatar: root.avatar !== undefined && root.avatar !== null
    readonly property color foreground: root.selected ? Env.theme.accent.default
                                                      : Env.theme.text.secondary
    readonly property real symbolSide: 14
    property string shownTitle: root.title

    implicitWidth: capsule.width
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, capsule.height)

    onTitleChanged: {
        if (root.Env.reduceMotion) {
            root.shownTitle = root.title;
            return;
        }
        outgoing.text = root.shownTitle;
        root.shownTitle = root.title;
        crossFade.restart();
    }

    ParallelAnimation {
        id: crossFade

        NumberAnimation {
            target: outgoing
            property: "opacity"
            from: 1
            to: 0
            duration: 150
        }
        NumberAnimation {
            target: label
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }

    Rectangle {
        id: capsule

        objectName: "task-input-chip-capsule"
        anchors.centerIn: parent
        width: content.implicitWidth + 2 * Env.theme.spacing.small
        height: content.implicitHeight + 2 * Env.theme.spacing.xsmall
        radius: height / 2
        color: root.selected ? Env.theme.accent.subtle : Env.theme.surface.muted

        Row {
            id: content

            anchors.centerIn: parent
            spacing: Env.theme.spacing.xsmall

            Repeater {
                model: root.hasAvatar ? [root.avatar] : []

                TaskListAvatarView {
                    required property var modelData

                    anchors.verticalCenter: parent.verticalCenter
                    avatar: modelData
                    accessibilityIdentifier: "app-shell-task-list-create-title-assignees-avatar"
                }
            }

            Image {
                visible: !root.hasAvatar
                anchors.verticalCenter: parent.verticalCenter
                width: root.symbolSide
                height: root.symbolSide
                sourceSize: Qt.size(width * 2, height * 2)
                fillMode: Image.PreserveAspectFit
                source: UIImages.tinted(root.icon, root.foreground)
                Accessible.ignored: true
            }

            Item {
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: root.maxTextWidth === undefined
                               ? label.implicitWidth
                               : Math.min(label.implicitWidth, root.maxTextWidth)
                implicitHeight: label.implicitHeight

                Text {
                    id: outgoing

                    anchors.fill: parent
                    opacity: 0
                    font: label.font
                    color: label.color
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.ignored: true
                }

                Text {
                    id: label

                    objectName: "task-input-chip-title"
                    anchors.fill: parent
                    text: root.shownTitle
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    font: Env.theme.fonts.label
                    color: root.foreground
                }
            }
        }
    }
}
