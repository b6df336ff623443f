pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UIKitText

// The caret of the field and the view, as their cursor delegate (`textInput` is the input that
// made it): a line of the caller's colour, shown as `CaretBlink` says.
Rectangle {
    id: root

    required property Item textInput

    width: 1
    visible: blink.shown

    CaretBlink {
        id: blink

        input: root.textInput
    }
}
