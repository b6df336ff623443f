pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// A few modes side by side: one checkable button per option {value, text, identifier}, the one
// whose value is the selection checked; a click writes its value through `selectionWritten`.
RowLayout {
    id: root

    required property string title
    required property var options
    required property var selection

    signal selectionWritten(var value)

    spacing: 0
    Accessible.role: Accessible.PageTabList
    Accessible.name: root.title

    Repeater {
        model: root.options

        Button {
            required property var modelData

            objectName: modelData.identifier ?? ""
            Layout.fillWidth: true
            text: modelData.text
            checkable: true
            checked: modelData.value === root.selection
            font: Env.theme.fonts.body
            Accessible.role: Accessible.PageTab
            Accessible.name: text
            onClicked: {
                // The caller's selection decides what stays checked.
                checked = Qt.binding(() => modelData.value === root.selection);
                root.selectionWritten(modelData.value);
            }
        }
    }
}
