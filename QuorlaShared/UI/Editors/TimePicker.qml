pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The hours and minutes of an "HH:mm" text, edited as the text's own digits: no date and no time
// zone take part, so the wall-clock time stays exactly as stored. The hour shows in the locale's
// hour cycle, as the recent times beside it do ("9 AM" in English, "09" in German). Shown only while the text is a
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
            id: hour

            objectName: root.identifier + "-hour"
            from: 0
            to: 23
            value: Math.max(0, timeOfDay.hour)
            editable: true
            font: root.Env.theme.fonts.body
            // "9 AM" or "09" as the presets show times; typed text of either form, or a plain
            // 0 to 23, is read back, anything else keeps the hour.
            validator: RegularExpressionValidator {
                regularExpression: /.{0,16}/
            }
            // The spin box writes its text anew when its locale changes.
            locale: Qt.locale(root.Env.platformLocaleName)
            textFromValue: (value, locale) => timeOfDay.hourText(value, root.Env.appLocale)
            valueFromText: (text, locale) => {
                const read = timeOfDay.hourValue(text, root.Env.appLocale);
                return read >= 0 ? read : hour.value;
            }
            onValueModified: timeOfDay.hour = value
            Accessible.name: EditorControlTexts.hourName(root.Env.appLocale, root.label)

            // The style's text field inside takes the Tab focus: a screen reader names it so too.
            Binding {
                target: hour.contentItem
                property: "Accessible.name"
                value: hour.Accessible.name
            }
        }

        Text {
            text: ":"
            font: root.Env.theme.fonts.body
            color: root.Env.theme.color("text.primary")
            Accessible.ignored: true
        }

        SpinBox {
            id: minute

            objectName: root.identifier + "-minute"
            from: 0
            to: 59
            value: Math.max(0, timeOfDay.minute)
            editable: true
            font: root.Env.theme.fonts.body
            validator: RegularExpressionValidator {
                regularExpression: /.{0,4}/
            }
            locale: Qt.locale(root.Env.platformLocaleName)
            textFromValue: (value, locale) => timeOfDay.minuteText(value, root.Env.appLocale)
            valueFromText: (text, locale) => {
                const read = timeOfDay.minuteValue(text, root.Env.appLocale);
                return read >= 0 ? read : minute.value;
            }
            onValueModified: timeOfDay.minute = value
            Accessible.name: EditorControlTexts.minuteName(root.Env.appLocale, root.label)

            // The style's text field inside takes the Tab focus: a screen reader names it so too.
            Binding {
                target: minute.contentItem
                property: "Accessible.name"
                value: minute.Accessible.name
            }
        }
    }
}
