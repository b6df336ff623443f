import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// A pushed screen under the back button of its stack: a chevron at the leading edge (the trailing
// one right to left), icon only, named for screen readers in the environment's locale. Its
// children are the screen, below the button's row; `triggered` asks to go back.
ColumnLayout {
    id: root

    default property alias content: screen.data

    signal triggered

    spacing: 0

    UIIconButton {
        objectName: "app-shell-navigation-back"
        Layout.leftMargin: Env.theme.spacing.small
        Layout.topMargin: Env.theme.spacing.xsmall
        symbol: "chevron.left"
        // The chevron points where going back goes.
        mirrorsSymbol: true
        tint: Env.theme.text.accent
        text: NavigationTexts.backLabel(root.Env.appLocale)
        onClicked: root.triggered()
    }

    Item {
        id: screen

        Layout.fillWidth: true
        Layout.fillHeight: true
    }
}
