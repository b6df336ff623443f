import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// An on/off switch tinted `switchOnColor` while on: the success green when the theme asks for
// it, else the accent. The caller binds `checked` and writes back `toggled`.
Switch {
    id: root

    readonly property color tint: Env.theme.switchOnColor

    // The full row of a form section.
    Layout.fillWidth: true
    leftPadding: Env.theme.spacing.large
    rightPadding: Env.theme.spacing.large
    font: Env.theme.fonts.body
    Accessible.name: root.text

    // Qt 6.4's own Toggle action sets `checked` without `toggled`, so the caller never hears of
    // it and its binding is gone.
    function accessibleToggleAction() {
        if (AssistiveActions.allowed(root)) {
            root.toggle();
            root.toggled();
        }
    }

    indicator: Rectangle {
        implicitWidth: 40
        implicitHeight: 24
        x: root.mirrored ? root.leftPadding : root.width - width - root.rightPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        radius: height / 2
        // Off, a track that stands out from the row's surface in both schemes.
        color: root.checked ? root.tint : Env.theme.border.strong
        opacity: root.enabled ? 1 : UIMetrics.disabledOpacity

        Rectangle {
            x: root.checked ? parent.width - width - 2 : 2
            anchors.verticalCenter: parent.verticalCenter
            width: parent.height - 4
            height: width
            radius: width / 2
            color: Env.theme.accent.onAccent
        }

        UIFocusRing {
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            shown: root.visualFocus
        }
    }

    contentItem: Text {
        leftPadding: root.mirrored ? root.indicator.width + root.spacing : 0
        rightPadding: root.mirrored ? 0 : root.indicator.width + root.spacing
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: root.font
        color: Env.theme.text.primary
        verticalAlignment: Text.AlignVCenter
        // Set, so that right to left it turns to the right as the switch does.
        horizontalAlignment: Text.AlignLeft
    }
}
