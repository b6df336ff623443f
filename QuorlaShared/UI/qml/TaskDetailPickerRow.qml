pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorla.UI

// A picker row of the task detail's editors: the title in the primary text colour and a picker
// menu, without check marks, showing the current value; the menu carries the identifier.
UIFormRow {
    implicitWidth: pickerRowContent.implicitWidth
    implicitHeight: Math.max(44, pickerRowContent.implicitHeight)
    id: root

    required property string title
    required property string identifier
    // {value, text, identifier}, in the order offered.
    required property var options
    required property var selection
    required property string currentValue

    signal selectionWritten(var value)

    RowLayout {
        id: pickerRowContent

        width: parent.width
        height: Math.max(44, implicitHeight)
        spacing: Env.theme.spacing.small

        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            font: Env.theme.fonts.body
            color: Env.theme.color("text.primary")
        }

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
