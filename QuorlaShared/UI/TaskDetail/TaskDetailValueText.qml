import QtQuick
import Quorla.UI

// A property's value at the trailing side: `value`, or the catalog's unset text ("None") when it
// is undefined; an empty text stays empty. Body font, `text.secondary`, wrapping, never cut.
Text {
    id: root

    property var value: undefined

    text: root.value === undefined || root.value === null
          ? TaskDetailViewRules.valueUnsetLabel(Env.appLocale) : root.value
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    // Trailing, and mirrored with the layout.
    horizontalAlignment: Text.AlignRight
    font: Env.theme.fonts.body
    color: Env.theme.text.secondary
}
