import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// What an add row adds: the plus symbol (a spinner while `busy`) and the text, in the accent
// colour, or in `text.secondary` while busy; the text wraps rather than being cut.
Item {
    id: root

    required property string label
    required property bool busy

    readonly property color tint: root.busy ? Env.theme.text.secondary : Env.theme.accent.default
    readonly property real iconSide: 22

    implicitWidth: root.iconSide + Env.theme.spacing.large + text.implicitWidth
    implicitHeight: Math.max(root.iconSide, text.height)

    Image {
        id: plus

        objectName: root.objectName.length > 0 ? root.objectName + "-icon" : ""
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: root.iconSide
        height: root.iconSide
        visible: !root.busy
        sourceSize: Qt.size(root.iconSide * 2, root.iconSide * 2)
        fillMode: Image.PreserveAspectFit
        source: UIImages.tinted("plus.circle.fill", root.tint)
        Accessible.ignored: true
    }

    BusyIndicator {
        id: spinner

        objectName: root.objectName.length > 0 ? root.objectName + "-spinner" : ""
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: root.iconSide
        height: root.iconSide
        padding: 0
        visible: root.busy
        running: root.busy
        // Drawn in the label's colour; the control keeps the theme's palette.
        contentItem: Item {
            RotationAnimator on rotation {
                running: spinner.running && spinner.visible
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
            }

            Repeater {
                model: 8

                Rectangle {
                    required property int index

                    x: (root.iconSide - width) / 2
                    width: 3
                    height: root.iconSide / 3.5
                    radius: width / 2
                    color: root.tint
                    opacity: 0.25 + 0.75 * index / 7
                    transform: Rotation {
                        origin.x: 1.5
                        origin.y: root.iconSide / 2
                        angle: index * 45
                    }
                }
            }
        }
    }

    Text {
        id: text

        objectName: root.objectName.length > 0 ? root.objectName + "-label" : ""
        anchors.left: parent.left
        anchors.leftMargin: root.iconSide + Env.theme.spacing.large
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font: Env.theme.fonts.body
        color: root.tint
    }
}
