import QtQuick
import QtQuick.Layouts
import Quorla.UI

// Without the bound pragma: under it Qt 6.4 refuses to load a Loader's inline component
// ("Cannot instantiate bound component outside its creation context").
// The due of each appearance of a recurring task: the mode and, with a due, the days after the
// appearance, the time, the validity message and the reminders; the explanation below. The draft
// is the model's; done hands it to the model's confirm through the sheet's session.
Item {
    id: root

    required property TaskRecurrenceDueEditorModel model

    implicitWidth: 360
    implicitHeight: form.contentHeight
    Env.tint: Env.theme.color("accent.default")

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    MacTaskDetailEditorDraft {
        value: root.model.draft
        onConfirmed: root.model.confirm()
    }

    UIGroupedForm {
        id: form

        anchors.fill: parent

        UIFormSection {
            TaskDetailPickerRow {
                Layout.fillWidth: true
                title: root.model.titles.mode
                identifier: "app-shell-task-detail-due-date"
                options: root.model.modeNames.map((name, index) => ({
                            "value": index,
                            "text": name,
                            "identifier": "app-shell-task-detail-due-date-mode-" + index
                        }))
                selection: root.model.mode
                currentValue: root.model.modeValueText
                onSelectionWritten: value => root.model.setMode(value)
            }

            Loader {
                Layout.fillWidth: true
                active: root.model.dueSet
                visible: active
                sourceComponent: ColumnLayout {
                    spacing: 0

                    Loader {
                        Layout.fillWidth: true
                        active: root.model.daysShown
                        visible: active
                        sourceComponent: UIFormRow {
                            contentImplicitWidth: daysStepper.implicitWidth
                            contentImplicitHeight: daysStepper.implicitHeight
                            UIStepper {
                                id: daysStepper

                                width: parent.width
                                stepper: root.model.days
                                title: root.model.titles.days
                                identifier: "app-shell-task-detail-due-date-days"
                            }
                        }
                    }

                    UIFormRow {
                        contentImplicitWidth: timeRow.implicitWidth
                        contentImplicitHeight: timeRow.implicitHeight
                        Layout.fillWidth: true
                        visible: timeRow.visible

                        TaskRecurrenceTimeRow {
                            id: timeRow

                            width: parent.width
                            time: root.model.time
                            label: root.model.titles.time
                            identifier: "app-shell-task-detail-due-time"
                            onTimeWritten: written => root.model.setTime(written)
                        }
                    }

                    Loader {
                        Layout.fillWidth: true
                        active: root.model.invalidShown
                        visible: active
                        sourceComponent: UIFormRow {
                            contentImplicitWidth: dueInvalidMessage.implicitWidth
                            contentImplicitHeight: dueInvalidMessage.implicitHeight
                            InputValidationMessage {
                                id: dueInvalidMessage

                                objectName: "app-shell-task-detail-due-date-error"
                                width: parent.width
                                message: root.model.titles.invalid
                            }
                        }
                    }

                    Loader {
                        Layout.fillWidth: true
                        active: root.model.reminderRow !== null
                        visible: active
                        sourceComponent: UIFormRow {
                            contentImplicitWidth: dueReminders.implicitWidth
                            contentImplicitHeight: dueReminders.implicitHeight
                            TaskScheduleReminderRow {
                                id: dueReminders

                                width: parent.width
                                model: root.model.reminderRow
                            }
                        }
                    }
                }
            }
        }

        Text {
            objectName: "app-shell-task-detail-due-date-recurrence-explanation"
            Layout.fillWidth: true
            Layout.leftMargin: Env.theme.spacing.large
            Layout.rightMargin: Env.theme.spacing.large
            horizontalAlignment: Text.AlignLeft
            text: root.model.titles.explanation
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Env.theme.fonts.meta
            color: Env.theme.color("text.secondary")
        }
    }
}
