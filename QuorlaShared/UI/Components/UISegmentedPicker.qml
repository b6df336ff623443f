pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// A few modes side by side: one checkable button per option {value, text, identifier}, the one
// whose value is the selection checked; a click writes its value through `selectionWritten`. The
// checked segment is raised on the surface in the primary text colour, the others sit on the
// muted surface in the secondary one; a long text wraps onto a second line.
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

        UITextButton {
            id: segment

            required property var modelData

            objectName: segment.modelData.identifier ?? ""
            Layout.fillWidth: true
            text: segment.modelData.text
            checkable: true
            checked: segment.modelData.value === root.selection
            font: Env.theme.fonts.body
            Accessible.role: Accessible.PageTab
            Accessible.name: segment.text

            contentItem: Text {
                text: segment.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: segment.font
                color: segment.checked ? Env.theme.text.primary : Env.theme.text.secondary
            }

            background: Rectangle {
                implicitHeight: UIMetrics.minimumInteractiveSize
                radius: Env.theme.radius.control
                color: segment.checked ? Env.theme.surface["default"] : Env.theme.surface.muted
                border.width: segment.checked ? 1 : 0
                border.color: Env.theme.border["default"]
            }

            onClicked: {
                // The caller's selection decides what stays checked.
                segment.checked = Qt.binding(() => segment.modelData.value === root.selection);
                root.selectionWritten(segment.modelData.value);
            }
        }
    }
}
