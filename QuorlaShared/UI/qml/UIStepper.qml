pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorla.UI

// A titled count with a step down and a step up, over a 64-bit stepper; the count is written as
// the system's locale writes numbers.
RowLayout {
    id: root

    required property Int64Stepper stepper
    required property string title
    required property string identifier

    objectName: root.identifier
    spacing: Env.theme.spacing.small

    Text {
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        font: Env.theme.fonts.body
        color: Env.theme.color("text.primary")
    }

    Text {
        objectName: root.identifier + "-value"
        text: root.stepper.valueText
        textFormat: Text.PlainText
        font: Env.theme.fonts.body
        color: Env.theme.color("text.secondary")
    }

    Button {
        objectName: root.identifier + "-decrement"
        text: "\u2212"
        enabled: root.stepper.canDecrement
        onClicked: root.stepper.decrement()
        Accessible.name: root.title
    }

    Button {
        objectName: root.identifier + "-increment"
        text: "+"
        enabled: root.stepper.canIncrement
        onClicked: root.stepper.increment()
        Accessible.name: root.title
    }
}
