import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// A menu item whose accessible Press action chooses it, as a click does. Qt 6.4 lists no Press
// action for a menu item, so here the handler (which lists one) is the way, not `UIButton`'s
// function.
MenuItem {
    id: root

    Accessible.onPressAction: {
        if (AssistiveActions.allowed(root)) {
            root.clicked();
        }
    }
}
