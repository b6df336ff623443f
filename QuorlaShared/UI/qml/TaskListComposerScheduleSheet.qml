pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The composer's due sheet: the editor sheet titled "Due" around the due editor while the
// composer has a schedule to edit (else only its header). It opens and closes with the model's
// `calendarPresented`; however it closes, the model hears it and the input gets the keyboard
// back. Done commits through the editor's draft first.
UISheet {
    id: root

    required property TaskListComposerModel model

    readonly property bool wanted: root.model.calendarPresented

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onWantedChanged: root.wanted ? root.open() : root.close()
    onClosed: root.model.dismissCalendar()

    TaskDetailEditorSheet {
        anchors.fill: parent
        title: root.model.texts.due
        doneIdentifier: "app-shell-task-list-create-title-due-calendar-done"

        onCloseRequested: root.close()

        Repeater {
            model: root.model.schedule !== null ? [root.model.schedule] : []

            TaskListComposerScheduleView {
                required property var modelData

                width: parent.width
                height: parent.height
                model: modelData
            }
        }
    }
}
