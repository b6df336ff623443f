import QtQuick
import Quorla.UI

// The unread dot of a row: a filled circle `spacing.small` square in the accent.
Rectangle {
    implicitWidth: Env.theme.spacing.small
    implicitHeight: Env.theme.spacing.small
    width: implicitWidth
    height: implicitHeight
    radius: width / 2
    color: Env.theme.accentColor
    Accessible.ignored: true
}
