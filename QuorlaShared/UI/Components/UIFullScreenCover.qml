import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Quorla.UI

// A sheet over the whole window bound to `isPresented`, without a dismiss action of its own: only
// the content closes it, through its caller's flag. `title` names it for assistive technology.
Popup {
    id: root

    required property bool isPresented
    property string title

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: root.isPresented
    padding: 0

    background: Rectangle {
        color: Env.theme.surface.canvas
    }
}
