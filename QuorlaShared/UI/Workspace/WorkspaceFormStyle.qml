import QtQuick
import Quorla.UI

// The look of every form-based workspace screen: its grouped form (UIFormSection children) in a
// column at most 680 wide, centred, over the canvas that fills the whole width; controls inside
// take the accent as their tint. Rows, buttons and switches are the grouped form's own.
Item {
    id: root

    default property alias sections: form.sections
    // What scrolls the sections, for rows made only while in view.
    readonly property Flickable flickable: form
    readonly property real maximumFormWidth: 680

    Env.tint: Env.theme.accent.default

    Rectangle {
        anchors.fill: parent
        color: Env.theme.surface.canvas
    }

    UIGroupedForm {
        id: form

        objectName: root.objectName.length > 0 ? root.objectName + "-form" : ""
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.width, root.maximumFormWidth)
        height: root.height
    }
}
