import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// A set-up line of the local MCP section: its title, the value in the fixed-pitch family (the
// user may select it; it wraps, never cut), and a button that copies the value as shown.
SettingsFormRow {
    id: root

    required property string title
    required property string value
    required property string copyText

    contentImplicitWidth: column.implicitWidth
    contentImplicitHeight: column.implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: root.title

    ColumnLayout {
        id: column

        width: parent.width
        spacing: Env.theme.spacing.small

        Text {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Env.theme.fonts.body
            color: Env.theme.text.primary
        }

        TextEdit {
            objectName: root.objectName + "-value"
            Layout.fillWidth: true
            text: root.value
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            // No alignment of ours: a set-up line reads left to right in every language, and a
            // mirrored one would keep its old side when the language changes.
            font.family: LocalMCPSettingsPresentation.fixedFamily
            font.pointSize: Env.theme.fonts.meta.pointSize
            color: Env.theme.text.secondary
            selectionColor: Env.theme.text.accent
            selectedTextColor: Env.theme.accent.onAccent
            Accessible.role: Accessible.StaticText
            Accessible.name: root.value
        }

        UITextButton {
            id: copy

            objectName: root.objectName + "-copy"
            Layout.alignment: Qt.AlignLeft
            text: root.copyText
            Accessible.name: copy.text
            contentItem: UIStandaloneButtonLabel {
                text: copy.text
                color: copy.enabled ? Env.theme.text.accent : Env.theme.text.secondary
            }
            onClicked: LocalMCPSettingsPresentation.copy(root.value)
        }
    }
}
