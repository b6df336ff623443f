import QtQuick
import QtQuick.Layouts
import Quorla.UI

// The current value of a picker menu: the caller's text and the up-and-down chevron, both
// `text.secondary`, `xsmall` apart; the chevron keeps its size and is not read out.
RowLayout {
    id: root

    required property string value

    spacing: Env.theme.spacing.xsmall

    Text {
        objectName: root.objectName.length > 0 ? root.objectName + "-value" : ""
        Layout.fillWidth: true
        text: root.value
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Env.theme.fonts.body
        color: Env.theme.text.secondary
    }

    Image {
        objectName: root.objectName.length > 0 ? root.objectName + "-chevron" : ""
        Layout.preferredWidth: 14
        Layout.preferredHeight: 14
        Layout.minimumWidth: 14
        Layout.minimumHeight: 14
        sourceSize: Qt.size(28, 28)
        fillMode: Image.PreserveAspectFit
        source: UIImages.tinted("chevron.up.chevron.down", Env.theme.text.secondary)
        Accessible.ignored: true
    }
}
