pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Quorla.UI

// A pop-up picker of a settings form over the caller's options {value, text, identifier}; the
// selection is the caller's, written back through `selectionWritten(value)`.
ComboBox {
    id: root

    required property string title
    required property var options
    required property var selection

    signal selectionWritten(var value)

    model: root.options
    textRole: "text"
    valueRole: "value"
    currentIndex: root.indexOfValue(root.selection)
    font: Env.theme.fonts.body
    Accessible.name: root.title

    delegate: ItemDelegate {
        required property var modelData
        required property int index

        objectName: modelData.identifier ?? ""
        width: ListView.view ? ListView.view.width : implicitWidth
        text: modelData.text
        highlighted: root.highlightedIndex === index
    }

    onActivated: index => root.selectionWritten(root.valueAt(index))
}
