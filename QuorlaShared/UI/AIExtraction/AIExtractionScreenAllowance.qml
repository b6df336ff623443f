import QtQuick
import QtQuick.Layouts
import Quorla.UI

// What is left of this month's allowance for the mode and when it starts again; the model
// renews both at every whole minute.
ColumnLayout {
    id: root

    required property AIExtractionScreenModel screen

    spacing: root.Env.theme.spacing.xsmall

    Text {
        objectName: Identifiers.aiExtraction.remaining
        Layout.fillWidth: true
        text: root.screen.remainingText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: root.Env.theme.fonts.meta
        color: root.Env.theme.text.secondary
    }

    Text {
        objectName: Identifiers.aiExtraction.monthlyReset
        Layout.fillWidth: true
        visible: root.screen.monthlyResetText !== ""
        text: root.screen.monthlyResetText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font: root.Env.theme.fonts.meta
        color: root.Env.theme.text.secondary
    }
}
