import QtQuick
import Quorla.UI

// A text translated where it is shown: `translation` is called with the environment's locale, and
// again whenever that changes; its answer is shown verbatim as plain text, in the environment's
// default font and primary text colour.
Text {
    required property translation translation

    text: translation.text(Env.appLocale)
    textFormat: Text.PlainText
    font: Env.defaultFont
    color: Env.theme.text.primary
}
