pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The hours and minutes of an "HH:mm" text, edited as the text's own digits: no date and no time
// zone take part, so the wall-clock time stays exactly as stored. Shown only while the text is a
// strict "HH:mm"; each change hands the new strict text to `timeWritten`. The two fields are named
// "<label>, hour" and "<label>, minute"; they go below the label when the row is narrow. Hours
// come first in every direction, as a time reads.
UILabeledControl {
    id: root

    required property string time
    required property string identifier

    signal timeWritten(string time)

    objectName: root.identifier
    visible: timeOfDay.accepted

    TimeOfDayText {
        id: timeOfDay

        text: root.time
        onTextWritten: written => root.timeWritten(written)
    }

    RowLayout {
        spacing: root.Env.theme.spacing.xsmall
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        SpinBox {
            objectName: root.identifier + "-hour"
            from: 0
            to: 23
            value: Math.max(0, timeOfDay.hour)
            editable: true
            font: root.Env.theme.fonts.body
            textFromValue: (value, locale) => String(value).padStart(2, "0")
            valueFromText: (text, locale) => Number(text)
            onValueModified: timeOfDay.hour = value
            Accessible.name: EditorControlTexts.hourName(root.Env.appLocale, root.label)
        }

        Text {
            text: ":"
            font: root.Env.theme.fonts.body
            color: root.Env.theme.color("text.primary")
            Accessible.ignored: true
        }

        SpinBox {
            objectName: root.identifier + "-minute"
            from: 0
            to: 59
            value: Math.max(0, timeOfDay.minute)
            editable: true
            font: root.Env.theme.fonts.body
            textFromValue: (value, locale) => String(value).padStart(2, "0")
            valueFromText: (text, locale) => Number(text)
            onValueModified: timeOfDay.minute = value
            Accessible.name: EditorControlTexts.minuteName(root.Env.appLocale, root.label)
        }
    }
}
