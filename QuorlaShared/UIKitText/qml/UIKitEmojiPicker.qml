import QtQuick
import Quorla.UIKitText

// Asks the user for one emoji: while `isPresented` (and `isEnabled`) a hidden field takes the
// focus and the palette opens; a pick is typed into the field, and one character the caller's
// `isValidEmoji` accepts writes `presentedWritten(false)`, then `selected`. Escape or leaving the
// field ends the presentation. Placed as a 1 x 1 item, never read out.
Item {
    id: root

    required property bool isPresented
    property bool isEnabled: true
    required property emojiValidator isValidEmoji

    signal presentedWritten(bool presented)
    signal selected(string emoji)

    implicitWidth: 1
    implicitHeight: 1
    Accessible.ignored: true

    EmojiPickerController {
        id: controller

        field: field
        isPresented: root.isPresented
        isEnabled: root.isEnabled
        isValidEmoji: root.isValidEmoji

        onPresentedWritten: presented => root.presentedWritten(presented)
        onSelected: emoji => root.selected(emoji)
    }

    TextInput {
        id: field

        objectName: "emoji-picker-field"
        anchors.fill: parent
        color: "transparent"
        selectionColor: "transparent"
        selectedTextColor: "transparent"
        cursorVisible: false
        cursorDelegate: Item {}
        Accessible.ignored: true

        onTextChanged: controller.fieldTextChanged()
        onActiveFocusChanged: controller.fieldFocusChanged()
        Keys.onEscapePressed: field.focus = false
    }

    EmojiPalette {
        objectName: "emoji-palette"
        emoji: controller.emoji
        visible: controller.paletteOpen

        onPicked: emoji => field.insert(field.cursorPosition, emoji)
    }
}
