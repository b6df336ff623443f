import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI
import Quorla.UIKitText

// The plus beside a text input that submits it: a press first lets the input commit (and refuse)
// through `submission`, then emits `submitted`. The icon square grows with the icon size, the hit
// area is at least 44 square. Tab reaches it and Space presses it, with the focus ring round the
// icon square.
UIButton {
    id: root

    required property bool disabled
    required property string label
    property TextInputSubmission submission: null
    property string symbol: "plus"

    signal submitted

    readonly property real side: UIMetrics.submitButtonSide(UIMetrics.submitIconSize)
    readonly property color iconColor: root.disabled ? Env.theme.text.secondary
                                                     : Env.theme.accent.default

    // The press handler itself checks `disabled` too.
    function press() {
        if (root.disabled || root.submission === null) {
            return;
        }
        root.submission.submit(() => root.submitted());
    }

    implicitWidth: Math.max(UIMetrics.minimumInteractiveSize, side)
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, side)
    enabled: !root.disabled
    opacity: root.disabled ? UIMetrics.disabledOpacity : 1
    padding: 0
    // Tab only: a click leaves the input its focus.
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: root.label

    onClicked: root.press()

    background: Rectangle {
        anchors.centerIn: parent
        width: root.side
        height: root.side
        radius: width / 2
        color: "transparent"
        visible: root.visualFocus
        border.width: 2
        border.color: Env.theme.border.focus
    }

    contentItem: Item {
        Item {
            objectName: root.objectName + "-icon"
            anchors.centerIn: parent
            width: root.side
            height: root.side

            Image {
                anchors.centerIn: parent
                width: UIMetrics.submitIconSize
                height: UIMetrics.submitIconSize
                sourceSize: Qt.size(width * 2, height * 2)
                source: UIImages.tinted(root.symbol, root.iconColor)
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }
        }
    }
}
