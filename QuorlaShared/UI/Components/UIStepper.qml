pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// A titled count with a step down and a step up, over a 64-bit stepper; the count is written as
// the system's locale writes numbers. Each step button has a name of its own ("<title>, decrease",
// "<title>, increase"); the count goes below the title when the row is narrow.
UILabeledControl {
    id: root

    required property Int64Stepper stepper
    required property string title
    required property string identifier

    objectName: root.identifier
    label: root.title

    RowLayout {
        spacing: root.Env.theme.spacing.small

        Text {
            objectName: root.identifier + "-value"
            text: root.stepper.valueText
            textFormat: Text.PlainText
            font: root.Env.theme.fonts.body
            color: root.Env.theme.color("text.secondary")
        }

        UITextButton {
            objectName: root.identifier + "-decrement"
            text: "\u2212"
            enabled: root.stepper.canDecrement
            font: root.Env.theme.fonts.bodySemibold
            implicitWidth: UIMetrics.minimumInteractiveSize
            onClicked: root.stepper.decrement()
            Accessible.name: EditorControlTexts.decreaseName(root.Env.appLocale, root.title)
        }

        UITextButton {
            objectName: root.identifier + "-increment"
            text: "+"
            enabled: root.stepper.canIncrement
            font: root.Env.theme.fonts.bodySemibold
            implicitWidth: UIMetrics.minimumInteractiveSize
            onClicked: root.stepper.increment()
            Accessible.name: EditorControlTexts.increaseName(root.Env.appLocale, root.title)
        }
    }
}
