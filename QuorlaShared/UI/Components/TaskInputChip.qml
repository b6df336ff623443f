pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI

// A capsule of a symbol (or a member's avatar) and a one-line title, centred in a frame at least
// 44 high whose whole area takes input; callers wrap it in their buttons and menus. `avatar` is a
// taskListAvatar or undefined; `maxTextWidth` undefined leaves the title its natural width, else
// it is cut with an ellipsis there. A new title cross-fades in 0.15 s, at once under reduce
// motion; with `animatesWidth` the capsule also grows and shrinks to it on the composer's spring.
// Selection changes the colours only, never the size.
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
    readonly property real capsuleWidth: content.implicitWidth + 2 * Env.theme.spacing.small
    // What the capsule takes besides its title when it shows its symbol.
    readonly property real symbolChromeWidth: root.symbolSide + content.spacing
                                              + 2 * Env.theme.spacing.small
    property bool widthFollowsTitle: false
    property string shownTitle: root.title
    property bool animatesWidth: false
    // For a focus ring around the capsule.
    readonly property alias capsuleHeight: capsule.height
    // A new title or width is still being animated in.
    readonly property bool settling: crossFade.running || widthAnimation.running

    implicitWidth: capsule.width
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, capsule.height)

    onTitleChanged: {
        root.widthFollowsTitle = root.animatesWidth && !root.Env.reduceMotion;
        if (root.Env.reduceMotion) {
            root.shownTitle = root.title;
            return;
        }
        outgoing.text = root.shownTitle;
        root.shownTitle = root.title;
        crossFade.restart();
    }

    // Only a new title animates the width (it arrives with the next layout), not the first
    // layout or a new font.
    onCapsuleWidthChanged: {
        if (!root.widthFollowsTitle) {
            widthAnimation.stop();
            capsule.width = root.capsuleWidth;
            return;
        }
        root.widthFollowsTitle = false;
        widthAnimation.from = capsule.width;
        widthAnimation.to = root.capsuleWidth;
        widthAnimation.restart();
    }

    NumberAnimation {
        id: widthAnimation

        target: capsule
        property: "width"
        duration: TaskListMotionCurves.composerSpringDuration
        easing: TaskListMotionCurves.composerSpring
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
        width: root.capsuleWidth
        height: content.implicitHeight + 2 * Env.theme.spacing.xsmall
        radius: height / 2
        color: root.selected ? Env.theme.accent.subtle : Env.theme.surface.muted
        clip: root.animatesWidth

        Row {
            id: content

            anchors.centerIn: parent
            spacing: Env.theme.spacing.xsmall

            Repeater {
                model: root.hasAvatar ? [root.avatar] : []

                TaskListAvatarView {
                    required property var modelData

                    // A delegate being taken away has no parent any more.
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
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
