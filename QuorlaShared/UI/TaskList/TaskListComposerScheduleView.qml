import QtQuick
import QtQuick.Layouts
import Quorla.UI

// Without the bound pragma: the date and time rows load their rows through Loaders.
// The due editor of the composer's sheet: the date and time rows over the model's private copy of
// the schedule. Done hands the model its draft (the copy and the picked day) through the sheet's
// session; nothing else leaves.
Item {
    id: root

    required property TaskListComposerScheduleModel model

    implicitWidth: 360
    implicitHeight: form.contentHeight
    Env.tint: Env.theme.accent.default

    MacTaskDetailEditorDraft {
        value: root.model.draft
        onConfirmed: value => root.model.commitDraft(value)
    }

    UIGroupedForm {
        id: form

        anchors.fill: parent

        UIFormSection {
            TaskScheduleDateTimeRows {
                Layout.fillWidth: true
                model: root.model.rows
            }
        }
    }
}
