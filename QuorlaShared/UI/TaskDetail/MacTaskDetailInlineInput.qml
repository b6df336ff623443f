import QtQuick
import Quorla.UI
import Quorla.UIKitText

// A single-line input whose keyboard focus follows `focused` both ways and which takes focus by
// itself once in its life: the first time it is shown with `autofocus` true, or the first time
// `autofocus` turns true while shown. The attempt waits one loop turn, so the input is in its
// window, and is dropped when the input was hidden or `autofocus` turned false meanwhile.
Item {
    id: root

    required property string text
    required property textInputConfiguration configuration
    property bool autofocus: false
    property bool focused: false
    property bool didAutofocus: false

    signal textCommitted(string text)
    signal submitted
    signal focusGained
    signal focusLost

    function requestAutofocus() {
        if (root.autofocus && !root.didAutofocus && root.visible) {
            Qt.callLater(root.autofocusNow);
        }
    }

    function autofocusNow() {
        if (!root.autofocus || root.didAutofocus || !root.visible) {
            return;
        }
        root.focused = true;
        root.didAutofocus = true;
    }

    implicitWidth: field.implicitWidth
    implicitHeight: field.implicitHeight

    onAutofocusChanged: root.requestAutofocus()
    onVisibleChanged: root.requestAutofocus()
    Component.onCompleted: root.requestAutofocus()

    UIKitTextField {
        id: field

        anchors.fill: parent
        text: root.text
        configuration: root.configuration
        focusBinding: root.focused

        onTextCommitted: text => root.textCommitted(text)
        onFocusWritten: focused => root.focused = focused
        onSubmitted: root.submitted()
        onFocusGained: root.focusGained()
        onFocusLost: root.focusLost()
    }
}
