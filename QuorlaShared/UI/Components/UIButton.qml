import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The base of our own buttons: an AbstractButton whose accessible Press action does what a click
// does (Qt 6.4's buttons answer it and do nothing). A declared function, unlike a handler of
// `Accessible.pressAction`, leaves the control one Press action.
AbstractButton {
    id: root

    function accessiblePressAction() {
        if (!AssistiveActions.allowed(root)) {
            return;
        }
        if (root.checkable) {
            root.toggle();
        }
        root.clicked();
    }
}
