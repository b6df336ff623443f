import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The filled accent button of a screen's primary action. Its label turns `text.secondary` while
// it or anything above it is disabled; the fill stays the accent. The keyboard's focus shows as a
// ring just outside the fill.
UITextButton {
    id: root

    readonly property color labelColor: root.enabled ? Env.theme.accent.onAccent
                                                     : Env.theme.text.secondary

    padding: Env.theme.spacing.medium
    leftPadding: Env.theme.spacing.large
    rightPadding: Env.theme.spacing.large
    font: Env.theme.fonts.bodySemibold
    Accessible.name: root.text

    contentItem: UIStandaloneButtonLabel {
        text: root.text
        color: root.labelColor
    }

    background: Rectangle {
        implicitHeight: UIMetrics.minimumInteractiveSize
        radius: Env.theme.radius.control
        color: root.down ? Env.theme.accent.pressed : Env.theme.accent.default
        border.width: root.hovered && root.enabled ? 1 : 0
        border.color: Env.theme.accent.pressed

        // Outside the fill, where it stands out from the canvas.
        UIFocusRing {
            objectName: "prominent-button-focus-ring"
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            shown: root.visualFocus
        }
    }
}
