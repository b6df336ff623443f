import QtQuick
import Quorla.UI

// A pushed screen's title at the top of its content: the stack's bar shows only the way back.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
    font: Env.theme.fonts.title
    color: Env.theme.text.primary
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
