import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// A Basic button whose accessible Press action does what a click does, as `UIButton`'s.
Button {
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
