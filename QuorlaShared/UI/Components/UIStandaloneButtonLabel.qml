import QtQuick
import Quorla.UI

// The semibold label of a text button.
Text {
    textFormat: Text.PlainText
    font: Env.theme.fonts.bodySemibold
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
}
