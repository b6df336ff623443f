pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorla.UI

// A picker row of the task detail's editors: the title in the primary text colour and a picker
// menu, without check marks, showing the current value; the menu carries the identifier. The menu
// goes below the title when the row is narrow.
UIFormRow {
    id: root

    required property string title
    required property string identifier
    // {value, text, identifier}, in the order offered.
    required property var options
    required property var selection
    required property string currentValue

    signal selectionWritten(var value)

    contentImplicitWidth: pickerRowContent.implicitWidth
    contentImplicitHeight: pickerRowContent.implicitHeight

    UILabeledControl {
        id: pickerRowContent

        width: parent.width
        label: root.title

        UIPickerMenu {
            objectName: root.identifier
            title: root.title
            options: root.options
            selection: root.selection
            currentValue: root.currentValue
            showsIndicator: false
            onSelectionWritten: value => root.selectionWritten(value)
        }
    }
}
