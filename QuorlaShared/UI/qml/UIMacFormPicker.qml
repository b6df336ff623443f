pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// A pop-up picker of a settings form over the caller's options {value, text, identifier}, each
// with an "iconColor" disc before its text when `optionIcons`; the selection is the caller's,
// written back through `selectionWritten(value)`. Option texts wrap unless `optionsOnOneLine`.
ComboBox {
    id: root

    required property string title
    required property var options
    required property var selection
    property bool optionIcons: false
    property bool optionsOnOneLine: false

    signal selectionWritten(var value)

    model: root.options
    textRole: "text"
    valueRole: "value"
    // Looked up again once the options are in.
    currentIndex: root.count >= 0 ? root.indexOfValue(root.selection) : -1
    font: Env.theme.fonts.body
    Accessible.name: root.title

    delegate: root.optionIcons ? iconOption : textOption

    Component {
        id: textOption

        ItemDelegate {
            required property var modelData
            required property int index

            objectName: modelData.identifier ?? ""
            width: ListView.view ? ListView.view.width : implicitWidth
            text: modelData.text
            highlighted: root.highlightedIndex === index
        }
    }

    // The disc keeps its own colour; the text takes the height it needs.
    Component {
        id: iconOption

        ItemDelegate {
            id: option

            required property var modelData
            required property int index

            objectName: modelData.identifier ?? ""
            width: ListView.view ? ListView.view.width : implicitWidth
            text: modelData.text
            font: root.font
            highlighted: root.highlightedIndex === index

            contentItem: Row {
                spacing: Env.theme.spacing.small

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    radius: 7
                    color: option.modelData.iconColor
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.optionsOnOneLine
                           ? implicitWidth : Math.max(0, option.availableWidth - 14 - parent.spacing)
                    text: option.text
                    textFormat: Text.PlainText
                    wrapMode: root.optionsOnOneLine ? Text.NoWrap : Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: option.font
                    color: Env.theme.text.primary
                }
            }
        }
    }

    onActivated: index => root.selectionWritten(root.valueAt(index))
}
