import QtQuick
import Quorla.UI

// The border over an input's container: 1 wide inside its bounds with the caller's radius,
// `status.error` while `hasError`, else `surface.default`; no animation of its own.
Rectangle {
    required property bool hasError
    property real cornerRadius: 0

    anchors.fill: parent
    color: "transparent"
    radius: cornerRadius
    border.width: 1
    border.color: hasError ? Env.theme.status.error : Env.theme.surface.default
    Accessible.ignored: true
}
