import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// A symbol button at least 44 by 44, all of which takes clicks: the symbol `symbol` tinted
// `tint`, a round shade behind it only while pressed or hovered. `text` names it for screen
// readers (nothing shows it); `mirrorsSymbol` turns the symbol round right to left.
ToolButton {
    id: root

    required property string symbol
    property color tint: Env.theme.text.secondary
    property bool mirrorsSymbol: false

    implicitWidth: UIMetrics.minimumInteractiveSize
    implicitHeight: UIMetrics.minimumInteractiveSize
    padding: 0
    display: AbstractButton.IconOnly
    opacity: root.enabled ? 1 : UIMetrics.disabledOpacity
    Accessible.name: root.text

    // As `UIButton`'s: Qt 6.4 answers the Press action and does nothing.
    function accessiblePressAction() {
        if (AssistiveActions.allowed(root)) {
            root.clicked();
        }
    }

    background: Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) - 4
        height: width
        radius: width / 2
        visible: root.down || root.hovered || root.visualFocus
        color: root.down ? Env.theme.surface.pressed : Env.theme.surface.muted
        border.width: root.visualFocus ? 2 : 0
        border.color: Env.theme.border.focus
    }

    contentItem: Item {
        // The drawn symbol, for whoever checks what shows.
        readonly property alias symbol: image

        Image {
            id: image

            anchors.centerIn: parent
            width: 20
            height: 20
            sourceSize: Qt.size(40, 40)
            fillMode: Image.PreserveAspectFit
            mirror: root.mirrorsSymbol && root.mirrored
            source: UIImages.tinted(root.symbol, root.tint)
            Accessible.ignored: true
        }
    }
}
