pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The close button of a sheet's first screen, declared inside that screen. Inside a sheet header
// host and without a label it is the header's item "close" (order 1; not root: an empty view in
// its place); otherwise, when root, a cancellation-action toolbar item. Either way the screen's
// title follows the chosen font face.
Item {
    id: root

    required property bool isRoot
    // The button's objectName.
    required property string identifier
    // Its accessible text; undefined for "support.dismissLabel" in the environment's locale.
    property var label: undefined

    signal triggered

    readonly property bool inHeader: root.Env.sheetHeaderHosted && root.label === undefined

    width: 0
    height: 0

    NavigationFontFace {
        parent: root.parent
        face: root.DynamicFont.face
    }

    Component {
        id: closeButton

        UIIconButton {
            objectName: root.identifier
            symbol: "xmark"
            text: root.label !== undefined ? root.label : SupportTexts.dismissLabel(root.Env.appLocale)
            onClicked: root.triggered()
        }
    }

    Component {
        id: nothing

        Item {}
    }

    SheetHeaderButton {
        itemId: "close"
        order: 1
        delegate: root.inHeader ? (root.isRoot ? closeButton : nothing) : null
    }

    WindowToolbarItem {
        placement: WindowToolbar.CancellationAction
        delegate: !root.inHeader && root.isRoot ? closeButton : null
    }
}
