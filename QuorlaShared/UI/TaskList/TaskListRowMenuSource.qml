import QtQuick
import Quorla.UI

// A task row's own presentation anchor, made with the row's delegate and kept as long as it
// lives: menus and pickers opened for the row (the share picker of "invite-members") point at
// it. The row goes inside, as this item's children.
Item {
    id: root

    readonly property UIPresentationAnchor anchor: UIPresentationAnchor {}

    UIPresentationAnchorView {
        anchor: root.anchor
    }
}
