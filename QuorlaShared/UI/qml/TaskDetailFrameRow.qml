import QtQuick
import QtQuick.Layouts
import Quorla.UI

// A plain row of a task detail section: its item's text under an optional secondary line, until
// the section has rows of its own. The caller hides the last row's separator.
UIFormRow {
    id: root

    required property string text
    property string detail: ""

    Layout.fillWidth: true

    Column {
        // Centred in a row taller than its lines.
        y: Math.max(0, (parent.height - height) / 2)
        width: parent.width
        spacing: Env.theme.spacing.xsmall

        Text {
            width: parent.width
            visible: root.detail.length > 0
            text: root.detail
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Env.theme.fonts.meta
            color: Env.theme.text.secondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Text {
            width: parent.width
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Env.theme.fonts.body
            color: Env.theme.text.primary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
