import QtQuick
import Quorla.UI

// The keyboard focus ring the rows draw: a 2-point line in `border.focus` round its place, shown
// while `shown` (the control's `visualFocus`). It takes no input and reads as nothing.
Rectangle {
    required property bool shown

    visible: shown
    color: "transparent"
    radius: Env.theme.radius.control
    border.width: 2
    border.color: Env.theme.border.focus
    Accessible.ignored: true
}
