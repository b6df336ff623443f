import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// One mode of the avatar controls' selector: its text centred (wrapping, never cut) in at least
// 44 points, on the default surface while selected; the whole segment takes clicks.
UIButton {
    id: root

    required property bool selected

    padding: Env.theme.spacing.xsmall
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize,
                             root.implicitContentHeight + root.topPadding + root.bottomPadding)
    font: Env.theme.fonts.body
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Accessible.selectable: true
    Accessible.selected: root.selected

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.selected ? Env.theme.accent.default : Env.theme.text.secondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        radius: Env.theme.radius.tag
        color: root.selected ? Env.theme.surface.default : "transparent"
    }
}
