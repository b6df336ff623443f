import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// A step of the update under way: its text, then a bar filled to `fraction` (0 to 1) or, with
// none, a small running indicator.
ColumnLayout {
    id: root

    required property string text
    // A number, or null while the amount is not known.
    property var fraction: null
    readonly property var ids: MacUpdatePresentation.identifiers

    spacing: Env.theme.spacing.small

    Text {
        objectName: root.visible ? root.ids.message : ""
        Layout.fillWidth: true
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font: Env.theme.fonts.body
        color: Env.theme.text.primary
    }

    ProgressBar {
        id: bar

        objectName: root.ids.progressBar
        Layout.fillWidth: true
        visible: root.fraction !== null
        from: 0
        to: 1
        value: root.fraction === null ? 0 : root.fraction
        Accessible.name: root.text

        background: Rectangle {
            implicitWidth: 200
            implicitHeight: 6
            radius: 3
            color: Env.theme.border.strong
        }
        contentItem: Item {
            implicitWidth: 200
            implicitHeight: 6

            Rectangle {
                width: parent.width * bar.visualPosition
                height: parent.height
                radius: 3
                color: Env.theme.text.accent
            }
        }
    }

    TintedBusyIndicator {
        objectName: root.ids.progressIndicator
        Layout.preferredWidth: 20
        Layout.preferredHeight: 20
        visible: root.fraction === null
        color: Env.theme.text.accent
        Accessible.name: root.text
    }
}
