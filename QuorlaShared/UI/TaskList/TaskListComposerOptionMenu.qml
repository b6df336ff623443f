pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The menu of a composer option chip (its parent): above the chip as far as the window lets it,
// as wide as its widest entry. While it is open the composer's input keeps its focus flag: Qt's
// menus take the keyboard, so `show()` tells the composer first.
Menu {
    id: root

    required property TaskListComposerModel composer

    function show() {
        root.composer.optionMenuPresented = true;
        root.open();
    }

    y: -root.height - Env.theme.spacing.xsmall
    width: {
        let widest = root.implicitWidth - root.leftPadding - root.rightPadding;
        for (let index = 0; index < root.count; ++index) {
            widest = Math.max(widest, root.itemAt(index).implicitWidth);
        }
        return widest + root.leftPadding + root.rightPadding;
    }

    onClosed: root.composer.optionMenuPresented = false
}
