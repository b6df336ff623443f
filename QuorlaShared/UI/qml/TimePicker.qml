pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorla.UI

// The hours and minutes of an "HH:mm" text, edited as the text's own digits: no date and no time
// zone take part, so the wall-clock time stays exactly as stored. Shown only while the text is a
// strict "HH:mm"; each change hands the new strict text to `timeWritten`.
RowLayout {
    id: root

    required property string time
    required property string label
    required property string identifier

    signal timeWritten(string time)

    objectName: root.identifier
    visible: timeOfDay.accepted
    spacing: Env.theme.spacing.small

    TimeOfDayText {
        id: timeOfDay

        text: root.time
        onTextWritten: written => root.timeWritten(written)
    }

    Text {
        Layout.fillWidth: true
        text: root.label
        textFormat: Text.PlainText
        font: Env.theme.fonts.body
        color: Env.theme.color("text.primary")
    }

    SpinBox {
        objectName: root.identifier + "-hour"
        from: 0
        to: 23
        value: Math.max(0, timeOfDay.hour)
        editable: true
        textFromValue: (value, locale) => String(value).padStart(2, "0")
        valueFromText: (text, locale) => Number(text)
        onValueModified: timeOfDay.hour = value
        Accessible.name: root.label
    }

    Text {
        text: ":"
        font: Env.theme.fonts.body
        color: Env.theme.color("text.primary")
        Accessible.ignored: true
    }

    SpinBox {
        objectName: root.identifier + "-minute"
        from: 0
        to: 59
        value: Math.max(0, timeOfDay.minute)
        editable: true
        textFromValue: (value, locale) => String(value).padStart(2, "0")
        valueFromText: (text, locale) => Number(text)
        onValueModified: timeOfDay.minute = value
        Accessible.name: root.label
    }
}
