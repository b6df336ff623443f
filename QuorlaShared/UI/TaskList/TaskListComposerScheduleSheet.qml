pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The composer's due sheet: the editor sheet titled `title` around the due editor of `schedule`
// (while there is one; else only its header). It opens and closes with `presented`; however it
// closes, `dismissed` tells the owner. Done commits through the editor's draft first.
UISheet {
    id: root

    required property bool presented
    required title
    property TaskListComposerScheduleModel schedule: null

    signal dismissed

    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onPresentedChanged: root.presented ? root.open() : root.close()
    onClosed: root.dismissed()

    TaskDetailEditorSheet {
        anchors.fill: parent
        title: root.title
        doneIdentifier: "app-shell-task-list-create-title-due-calendar-done"

        onCloseRequested: root.close()

        Repeater {
            model: root.schedule !== null ? [root.schedule] : []

            TaskListComposerScheduleView {
                required property var modelData

                width: parent.width
                height: parent.height
                model: modelData
            }
        }
    }
}
