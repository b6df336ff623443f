pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// A button whose closed label shows exactly the caller's `currentValue`, laid out by the caller
// around `valueItem` (a UIPickerMenuValue), opening a menu of the caller's options. Options are
// objects {value, text, identifier}; picking one emits `selectionWritten(value)`, the caller
// writes `selection` back. `showsIndicator: false` hides the menu's own check marks.
UIButton {
    id: root

    required property string title
    required property var options
    required property var selection
    required property string currentValue
    property bool showsIndicator: true
    readonly property alias menu: menu

    signal selectionWritten(var value)

    implicitWidth: Math.max(UIMetrics.minimumInteractiveSize, implicitContentWidth)
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, implicitContentHeight)
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: root.title
    Accessible.description: root.currentValue

    contentItem: UIPickerMenuValue {
        value: root.currentValue
    }

    onClicked: menu.popup(root, 0, root.height)

    Menu {
        id: menu

        title: root.title

        Repeater {
            model: root.options

            UIMenuItem {
                required property var modelData

                objectName: modelData.identifier ?? ""
                text: modelData.text
                checkable: root.showsIndicator
                checked: root.showsIndicator && modelData.value === root.selection
                onTriggered: root.selectionWritten(modelData.value)
            }
        }
    }
}
