import QtQuick
import QtQuick.Controls
import Quorla.UI

// An on/off switch tinted `switchOnColor` while on: the success green when the theme asks for
// it, else the accent. The caller binds `checked` and writes back `toggled`.
Switch {
    id: root

    readonly property color tint: Env.theme.switchOnColor

    font: Env.theme.fonts.body
    Accessible.name: root.text

    indicator: Rectangle {
        implicitWidth: 40
        implicitHeight: 24
        x: root.mirrored ? root.leftPadding : root.width - width - root.rightPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        radius: height / 2
        color: root.checked ? root.tint : Env.theme.surface.muted
        opacity: root.enabled ? 1 : UIMetrics.disabledOpacity

        Rectangle {
            x: root.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: parent.height - 4
            height: width
            radius: width / 2
            color: Env.theme.surface.default
        }
    }

    contentItem: Text {
        leftPadding: root.mirrored ? root.indicator.width + root.spacing : 0
        rightPadding: root.mirrored ? 0 : root.indicator.width + root.spacing
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: Env.theme.text.primary
        verticalAlignment: Text.AlignVCenter
    }
}
