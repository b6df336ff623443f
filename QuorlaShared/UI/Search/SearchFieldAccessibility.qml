pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Quorla.UI
import Quorla.UIKitText

// The search input: a magnifying glass before a field that takes the focus a loop turn after it
// is shown. The caller binds `text` and `focused` and writes back what the signals hand it; Down
// and Return ask for the results.
RowLayout {
    id: root

    required property string text
    required property textInputConfiguration configuration
    required property bool focused

    signal textWritten(string text)
    signal focusedWritten(bool focused)
    // Down or Return in the field: the user goes on to the results.
    signal resultsRequested

    spacing: Env.theme.spacing.small

    Image {
        Layout.preferredWidth: UIMetrics.submitIconSize
        Layout.preferredHeight: UIMetrics.submitIconSize
        sourceSize: Qt.size(2 * UIMetrics.submitIconSize, 2 * UIMetrics.submitIconSize)
        source: UIImages.tinted("magnifyingglass", root.Env.theme.text.secondary)
        fillMode: Image.PreserveAspectFit
        // The field's own label says what it is for.
        Accessible.ignored: true
    }

    UIKitTextField {
        Layout.fillWidth: true
        text: root.text
        configuration: root.configuration
        focusBinding: root.focused
        onTextCommitted: text => root.textWritten(text)
        onFocusWritten: focused => root.focusedWritten(focused)
        onSubmitted: root.resultsRequested()
        // The input leaves Down to its parents.
        Keys.onDownPressed: root.resultsRequested()
    }

    function focusWhenShown() {
        if (root.visible) {
            Qt.callLater(() => root.focusedWritten(true));
        }
    }

    onVisibleChanged: root.focusWhenShown()
    Component.onCompleted: root.focusWhenShown()
}
