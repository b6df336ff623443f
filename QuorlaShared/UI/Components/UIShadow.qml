pragma ComponentBehavior: Bound

import QtQuick

// A soft shadow under a rounded shape of its parent's size, `offsetY` below it: `blur` stacked
// rounded rings whose colour fades outwards (Qt Quick alone has no blur). Put it before the
// shape's own background.
Item {
    id: root

    required property color color
    property int blur: 8
    property real offsetY: 4
    property real radius: 0

    // The rings' alphas add up to the colour's.
    readonly property real share: root.color.a / (root.blur * (root.blur + 1) / 2)

    anchors.fill: parent
    Accessible.ignored: true

    Repeater {
        model: root.blur

        Rectangle {
            required property int index

            x: -index
            y: root.offsetY - index
            width: root.width + 2 * index
            height: root.height + 2 * index
            radius: root.radius + index
            color: "transparent"
            border.width: 1
            border.color: Qt.rgba(root.color.r, root.color.g, root.color.b,
                                  root.share * (root.blur - index))
        }
    }
}
