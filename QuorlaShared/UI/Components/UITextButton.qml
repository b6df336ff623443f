import QtQuick
import QtQuick.Controls.Basic

// A Basic button whose accessible Press action does what a click does, as `UIButton`'s.
Button {
    id: root

    function accessiblePressAction() {
        if (!root.enabled) {
            return;
        }
        if (root.checkable) {
            root.toggle();
        }
        root.clicked();
    }
}
