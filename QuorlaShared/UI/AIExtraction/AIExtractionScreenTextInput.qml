pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI
import Quorla.UIKitText

// The text mode's input: the text on its card, then Paste and the counter of its characters.
ColumnLayout {
    id: root

    required property AIExtractionScreenModel screen

    spacing: root.Env.theme.spacing.small

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: input.implicitHeight + 2 * root.Env.theme.spacing.large
        radius: root.Env.theme.radius.surface
        color: root.Env.theme.surface["default"]

        UIKitTextView {
            id: input

            x: root.Env.theme.spacing.large
            y: root.Env.theme.spacing.large
            width: parent.width - 2 * root.Env.theme.spacing.large
            text: root.screen.text
            configuration: root.screen.textConfiguration
            minimumHeight: 260
            focusBinding: root.screen.textFocused
            onTextCommitted: text => root.screen.text = text
            onFocusWritten: focused => root.screen.textFocused = focused
        }
    }

    RowLayout {
        Layout.fillWidth: true

        UITextButton {
            id: paste

            objectName: Identifiers.aiExtraction.paste
            implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, implicitContentHeight)
            flat: true
            padding: 0
            text: root.screen.texts.paste
            Accessible.name: text
            onClicked: root.screen.paste()

            contentItem: Text {
                text: paste.text
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                font: root.Env.theme.fonts.body
                color: root.Env.theme.text.accent
                opacity: paste.down ? 0.6 : 1
            }
            background: Item {}
        }

        Item {
            Layout.fillWidth: true
        }

        Text {
            objectName: Identifiers.aiExtraction.text + "-counter"
            text: root.screen.counterText
            textFormat: Text.PlainText
            font: root.Env.theme.fonts.meta
            color: root.Env.theme.text.secondary
        }
    }
}
