import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// One option of a list of which exactly one is chosen: a plain button holding the radio
// indicator, the caller's label, a spacer of at least 8 and the optional accessory; it takes
// clicks over the full width and at least 44 high and carries the selected state for
// accessibility.
UIButton {
    id: root

    required property bool selected
    property alias label: labelSlot.data
    property alias accessory: accessorySlot.data

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    hoverEnabled: true
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.selected: root.selected

    contentItem: Item {}
    background: Item {}

    RowLayout {
        id: row

        objectName: root.objectName.length > 0 ? root.objectName + "-content" : ""
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Env.theme.spacing.medium

        RadioButton {
            objectName: root.objectName.length > 0 ? root.objectName + "-indicator" : ""
            focusPolicy: Qt.NoFocus
            checked: root.selected
            // Follows the enabled flag of what is above the row; clicks go to the row.
            enabled: root.enabled
            text: ""
            padding: 0
            Accessible.ignored: true
            // The row handles the click; the indicator only shows the state.
            onToggled: checked = Qt.binding(() => root.selected)
            onClicked: root.clicked()
        }

        Item {
            id: labelSlot

            objectName: root.objectName.length > 0 ? root.objectName + "-label" : ""
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }

        Item {
            objectName: root.objectName.length > 0 ? root.objectName + "-spacer" : ""
            Layout.fillWidth: true
            Layout.minimumWidth: Env.theme.spacing.small
        }

        Item {
            id: accessorySlot

            objectName: root.objectName.length > 0 ? root.objectName + "-accessory" : ""
            visible: children.length > 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }

    UIRowMinimumHeight {
        onClicked: root.clicked()
    }
}
