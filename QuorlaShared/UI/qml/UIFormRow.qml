import QtQuick
import Quorla.UI

// A row of a form or list in the body font, with its separator starting under the content's
// leading edge (`leadingInset`).
Item {
    id: root

    default property alias content: body.data
    property real leadingInset: 0
    property bool showsSeparator: true

    implicitWidth: body.childrenRect.width
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, body.childrenRect.height)

    Item {
        id: body

        anchors.fill: parent
        // The row's text items bind to the environment's default font.
        Env.defaultFont: Env.theme.fonts.body
    }

    Rectangle {
        objectName: root.objectName.length > 0 ? root.objectName + "-separator" : ""
        visible: root.showsSeparator
        x: root.leadingInset
        width: root.width - root.leadingInset
        anchors.bottom: parent.bottom
        height: 1
        color: Env.theme.border.default
    }
}
