import QtQuick
import QtQuick.Layouts
import Quorla.UI

// Without the bound pragma: under it Qt 6.4 refuses to load a Loader's inline component
// ("Cannot instantiate bound component outside its creation context").
// The recurrence editor inside the task detail's editor sheet: the kind and, for a rule, its
// interval, weekdays, month day or unit and time, then the preview under the validity message.
// The draft is the model's; done hands it to the model's confirm through the sheet's session.
Item {
    id: root

    required property TaskRecurrenceEditorModel model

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
                title: root.model.titles.kind
                identifier: "app-shell-task-detail-recurrence-kind"
                options: root.model.kindNames.map((name, index) => ({
                            "value": index,
                            "text": name,
                            "identifier": "app-shell-task-detail-recurrence-kind-" + index
                        }))
                selection: root.model.kind
                currentValue: root.model.kindNames[root.model.kind]
                onSelectionWritten: value => root.model.setKindIndex(value)
            }

            Loader {
                Layout.fillWidth: true
                active: root.model.ruleShown
                visible: active
                sourceComponent: ColumnLayout {
                    spacing: 0

                    UIFormRow {
                        contentImplicitWidth: intervalStepper.implicitWidth
                        contentImplicitHeight: intervalStepper.implicitHeight
                        Layout.fillWidth: true

                        UIStepper {
                            id: intervalStepper

                            width: parent.width
                            stepper: root.model.interval
                            title: root.model.titles.interval
                            identifier: "app-shell-task-detail-recurrence-interval"
                        }
                    }

                    Loader {
                        Layout.fillWidth: true
                        active: root.model.weekdaysShown
                        visible: active
                        sourceComponent: UIFormRow {
                            contentImplicitWidth: weekdayRow.implicitWidth
                            contentImplicitHeight: weekdayRow.implicitHeight
                            ColumnLayout {
                                id: weekdayRow

                                width: parent.width
                                spacing: Env.theme.spacing.small

                                Text {
                                    Layout.fillWidth: true
                                    text: root.model.titles.weekdays
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                    font: Env.theme.fonts.body
                                    color: Env.theme.color("text.primary")
                                }

                                TaskScheduleChipLayout {
                                    Layout.fillWidth: true
                                    spacing: Env.theme.spacing.small

                                    Repeater {
                                        model: root.model.weekdayChips

                                        TaskScheduleChip {
                                            required property var modelData
                                            required property int index

                                            label: modelData.label
                                            selected: modelData.selected
                                            wrapsLabel: false
                                            identifier: modelData.identifier
                                            onClicked: root.model.toggleWeekday(index + 1)
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Loader {
                        Layout.fillWidth: true
                        active: root.model.monthDayShown
                        visible: active
                        sourceComponent: TaskDetailPickerRow {
                            title: root.model.titles.monthDay
                            identifier: "app-shell-task-detail-recurrence-month-day"
                            options: root.model.monthDayNames.map((name, index) => ({
                                        "value": index + 1,
                                        "text": name,
                                        "identifier": "app-shell-task-detail-recurrence-month-day-"
                                                      + (index + 1)
                                    }))
                            selection: root.model.monthDay
                            currentValue: root.model.monthDayNames[root.model.monthDay - 1] ?? ""
                            onSelectionWritten: value => root.model.setMonthDay(value)
                        }
                    }

                    Loader {
                        Layout.fillWidth: true
                        active: root.model.unitShown
                        visible: active
                        sourceComponent: TaskDetailPickerRow {
                            title: root.model.titles.unit
                            identifier: "app-shell-task-detail-recurrence-unit"
                            options: root.model.unitNames.map((name, index) => ({
                                        "value": index,
                                        "text": name,
                                        "identifier": "app-shell-task-detail-recurrence-unit-"
                                                      + index
                                    }))
                            selection: root.model.unit
                            currentValue: root.model.unitNames[root.model.unit]
                            onSelectionWritten: value => root.model.setUnitIndex(value)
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
                            identifier: "app-shell-task-detail-recurrence-time"
                            onTimeWritten: written => root.model.setTime(written)
                        }
                    }
                }
            }
        }

        Loader {
            Layout.fillWidth: true
            active: root.model.ruleShown
            visible: active
            sourceComponent: UIFormSection {
                header: root.model.titles.preview

                Loader {
                    Layout.fillWidth: true
                    active: root.model.invalidShown
                    visible: active
                    sourceComponent: UIFormRow {
                        contentImplicitWidth: previewInvalidMessage.implicitWidth
                        contentImplicitHeight: previewInvalidMessage.implicitHeight
                        InputValidationMessage {
                            id: previewInvalidMessage

                            objectName: "app-shell-task-detail-recurrence-preview-error"
                            width: parent.width
                            message: root.model.titles.invalid
                        }
                    }
                }

                Repeater {
                    model: root.model.previewRows

                    UIFormRow {
                        id: previewRow

                        contentImplicitWidth: previewText.implicitWidth
                        contentImplicitHeight: previewText.implicitHeight

                        required property string modelData
                        required property int index

                        Layout.fillWidth: true

                        Text {
                            id: previewText

                            objectName: "app-shell-task-detail-recurrence-preview-" + previewRow.index
                            width: parent.width
                            text: previewRow.modelData
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignLeft
                            wrapMode: Text.Wrap
                            font: Env.theme.fonts.body
                            color: Env.theme.color("text.secondary")
                        }
                    }
                }
            }
        }
    }
}
