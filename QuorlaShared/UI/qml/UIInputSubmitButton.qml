import QtQuick
import Quorla.UI
import Quorla.UIKitText

// The plus beside a text input that submits it: a press first lets the input commit (and refuse)
// through `submission`, then runs `action`. The icon square grows with the icon size, the hit
// area is at least 44 square.
Item {
    id: root

    required property bool disabled
    required property string label
    property TextInputSubmission submission: null
    property string symbol: "plus"

    signal action

    readonly property real side: UIMetrics.submitButtonSide(UIMetrics.submitIconSize)
    readonly property color iconColor: root.disabled ? Env.theme.text.secondary
                                                     : Env.theme.accent.default

    // The press handler itself checks `disabled` too.
    function press() {
        if (root.disabled || root.submission === null) {
            return;
        }
        root.submission.submit(() => root.action());
    }

    implicitWidth: Math.max(UIMetrics.minimumInteractiveSize, side)
    implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, side)
    enabled: !root.disabled
    opacity: root.disabled ? UIMetrics.disabledOpacity : 1

    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: root.press()

    MouseArea {
        anchors.fill: parent
        onClicked: root.press()
    }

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
        }
    }
}
