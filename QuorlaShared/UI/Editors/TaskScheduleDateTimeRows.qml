import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// Without the bound pragma: under it Qt 6.4 refuses to load a Loader's inline component
// ("Cannot instantiate bound component outside its creation context").
// The date row (the month calendar and the date error) and, while a due is set, the time row:
// the picker or, for a time that is no strict "HH:mm", its label and raw text; the recent-time
// chips; the time error. Everything shown comes from the model.
ColumnLayout {
    id: root

    required property TaskScheduleDateTimeRowsModel model

    spacing: 0

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    UIFormRow {
        Layout.fillWidth: true
        contentImplicitWidth: dateRow.implicitWidth
        contentImplicitHeight: dateRow.implicitHeight

        ColumnLayout {
            id: dateRow

            width: parent.width
            spacing: Env.theme.spacing.small

            TaskScheduleCalendar {
                Layout.fillWidth: true
                model: root.model.calendar
                label: root.model.dueDateLabel
                identifier: root.model.calendarIdentifier
                tint: Env.theme.color("accent.default")
            }

            Loader {
                Layout.fillWidth: true
                active: root.model.dateErrorShown
                visible: active
                sourceComponent: InputValidationMessage {
                    objectName: root.model.calendarIdentifier + "-error"
                    message: root.model.invalidMessage
                }
            }
        }
    }

    Loader {
        Layout.fillWidth: true
        active: root.model.timeRowShown
        visible: active
        sourceComponent: UIFormRow {
            contentImplicitWidth: timeRow.implicitWidth
            contentImplicitHeight: timeRow.implicitHeight

            ColumnLayout {
                id: timeRow

                width: parent.width
                spacing: Env.theme.spacing.small

                Loader {
                    Layout.fillWidth: true
                    active: root.model.timePickerShown
                    visible: active
                    sourceComponent: TimePicker {
                        time: root.model.time
                        label: root.model.dueTimeLabel
                        identifier: root.model.timeIdentifier
                        onTimeWritten: written => root.model.writeTime(written)
                    }
                }

                // A time that is no strict "HH:mm" cannot be typed over; a recent time replaces it.
                Loader {
                    Layout.fillWidth: true
                    active: !root.model.timePickerShown
                    visible: active
                    sourceComponent: UILabeledControl {
                        objectName: root.model.timeIdentifier
                        label: root.model.dueTimeLabel

                        Text {
                            objectName: root.model.timeIdentifier + "-value"
                            text: root.model.time
                            textFormat: Text.PlainText
                            font: Env.theme.fonts.body
                            color: Env.theme.color("text.secondary")
                        }
                    }
                }

                Flickable {
                    id: history

                    objectName: root.model.timeIdentifier + "-history"
                    Layout.fillWidth: true
                    implicitHeight: recentTimes.implicitHeight
                    contentWidth: recentTimes.width
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Row {
                        id: recentTimes

                        // At least the row's width, so that right to left the times start at
                        // the right edge.
                        width: Math.max(implicitWidth, history.width)
                        spacing: Env.theme.spacing.small

                        Repeater {
                            model: root.model.historyChips

                            TaskScheduleChip {
                                required property var modelData
                                required property int index

                                label: modelData.label
                                selected: modelData.selected
                                wrapsLabel: false
                                identifier: modelData.identifier
                                onClicked: root.model.chooseRecentTime(index)
                            }
                        }
                    }
                }

                Loader {
                    Layout.fillWidth: true
                    active: root.model.timeErrorShown
                    visible: active
                    sourceComponent: InputValidationMessage {
                        objectName: root.model.timeIdentifier + "-error"
                        message: root.model.invalidMessage
                    }
                }
            }
        }
    }
}
