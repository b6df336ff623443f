import QtQuick

// Its content at most 680 wide, centred in the width it is given.
Item {
    id: root

    default property alias content: column.data
    readonly property real maximumWidth: 680

    implicitHeight: column.childrenRect.height

    Item {
        id: column

        objectName: "readable-width-content"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, root.maximumWidth)
        height: root.height
    }
}
