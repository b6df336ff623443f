import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// A whole clickable form row that adds something; while `busy` only the label changes, and a
// click still reaches the caller.
UIButton {
    id: root

    required property string label
    property bool busy: false
    property alias showsSeparator: formRow.showsSeparator

    implicitWidth: formRow.implicitWidth
    implicitHeight: formRow.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: root.label

    background: Rectangle {
        color: Env.theme.surface.default
    }
    contentItem: Item {}

    UIFormRow {
        id: formRow

        anchors.fill: parent
        contentImplicitWidth: addLabel.implicitWidth
        contentImplicitHeight: addLabel.implicitHeight

        TaskDetailAddLabel {
            id: addLabel

            objectName: root.objectName.length > 0 ? root.objectName + "-content" : ""
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            label: root.label
            busy: root.busy
        }
    }
}
