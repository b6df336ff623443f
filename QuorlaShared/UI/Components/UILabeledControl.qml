import QtQuick
import QtQuick.Layouts
import Quorla.UI

// A label and its control in one row: the label takes what the control leaves, wrapping (never
// cut) and never narrower than `minimumLabelWidth` while side by side; when the row is too narrow
// for both, the control moves to a line of its own below the label. The control goes in as the
// child.
GridLayout {
    id: root

    required property string label
    default property alias control: controlArea.data
    property real minimumLabelWidth: 6 * Env.theme.spacing.large
    readonly property bool stacked: root.width > 0 && root.width < Math.min(labelText.implicitWidth,
                                                                            root.minimumLabelWidth)
                                    + root.columnSpacing + controlArea.implicitWidth

    columns: root.stacked ? 1 : 2
    columnSpacing: Env.theme.spacing.small
    rowSpacing: Env.theme.spacing.xsmall

    Text {
        id: labelText

        Layout.fillWidth: true
        Layout.minimumWidth: root.stacked ? 0 : Math.min(implicitWidth, root.minimumLabelWidth)
        Layout.alignment: Qt.AlignVCenter
        text: root.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        // Set, so that right to left it turns to the right as the layout does, whatever the
        // text's own direction.
        horizontalAlignment: Text.AlignLeft
        font: Env.theme.fonts.body
        color: Env.theme.color("text.primary")
    }

    Item {
        id: controlArea

        // Left and right as the row reads: the layout mirrors them right to left.
        Layout.alignment: root.stacked ? Qt.AlignLeft | Qt.AlignVCenter
                                       : Qt.AlignRight | Qt.AlignVCenter
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
