import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorla.UI

// Without the bound pragma: under it Qt 6.4 refuses to load a Loader's inline component
// ("Cannot instantiate bound component outside its creation context").
// The schedule editor inside the task detail's editor sheet: the date and time rows, the
// reminders and the clear-due button while a due is set, else the due-unset footer. The draft is
// the model's; done hands it to the model's confirm through the sheet's session.
Item {
    id: root

    required property TaskScheduleEditorModel model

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
            TaskScheduleDateTimeRows {
                Layout.fillWidth: true
                model: root.model.rows
            }

            Loader {
                Layout.fillWidth: true
                active: root.model.dueSet && root.model.reminderRow !== null
                visible: active
                sourceComponent: UIFormRow {
                    implicitWidth: scheduleReminders.implicitWidth
                    implicitHeight: Math.max(44, scheduleReminders.implicitHeight)
                    TaskScheduleReminderRow {
                        id: scheduleReminders

                        width: parent.width
                        model: root.model.reminderRow
                    }
                }
            }
        }

        Text {
            objectName: "app-shell-task-detail-due-unset-message"
            Layout.fillWidth: true
            Layout.leftMargin: Env.theme.spacing.large
            visible: !root.model.dueSet
            text: root.model.dueUnsetMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Env.theme.fonts.meta
            color: Env.theme.color("text.secondary")
        }

        Loader {
            Layout.fillWidth: true
            active: root.model.dueSet
            visible: active
            sourceComponent: UIFormSection {
                UIFormRow {
                    Layout.fillWidth: true
                    showsSeparator: false

                    Button {
                        objectName: "app-shell-task-detail-screen-clear-due"
                        text: root.model.clearDueLabel
                        flat: true
                        palette.buttonText: Env.theme.color("status.error")
                        onClicked: root.model.clearDue()
                    }
                }
            }
        }
    }
}
