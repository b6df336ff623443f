pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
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
    // Looked up again once the options are in.
    currentIndex: root.count >= 0 ? root.indexOfValue(root.selection) : -1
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
