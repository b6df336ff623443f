import QtQuick
import QtQuick.Controls.Basic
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
                    contentImplicitWidth: scheduleReminders.implicitWidth
                    contentImplicitHeight: scheduleReminders.implicitHeight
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
            Layout.rightMargin: Env.theme.spacing.large
            horizontalAlignment: Text.AlignLeft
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
                    contentImplicitWidth: clearDue.implicitWidth
                    contentImplicitHeight: clearDue.implicitHeight

                    // A destructive text button: the label in the error colour, no bezel.
                    UITextButton {
                        id: clearDue

                        objectName: "app-shell-task-detail-screen-clear-due"
                        // The leading edge, right to left too.
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.clearDueLabel
                        flat: true
                        leftPadding: 0
                        rightPadding: 0
                        onClicked: root.model.clearDue()
                        Accessible.name: text

                        contentItem: Text {
                            text: clearDue.text
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            verticalAlignment: Text.AlignVCenter
                            font: Env.theme.fonts.body
                            color: Env.theme.color("status.error")
                        }
                    }
                }
            }
        }
    }
}
