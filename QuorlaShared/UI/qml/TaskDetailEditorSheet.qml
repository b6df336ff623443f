pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The sheet around one task detail editor. Its session is the environment's editor session for
// the content, so the editor's drafts register with it. Done runs every registered confirmation
// once and then asks to close; cancel, like any other dismissal, only asks to close. A `title`
// shows between the two buttons.
ColumnLayout {
    id: root

    default property alias content: contentArea.data
    property string title: ""
    property string doneIdentifier: "app-shell-task-detail-editor-done"

    signal closeRequested

    spacing: 0
    Env.editorSession: session

    MacTaskDetailEditorSession {
        id: session
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: Env.theme.spacing.small

        Button {
            objectName: "app-shell-task-detail-editor-cancel"
            text: TaskDetailEditorSheetTexts.cancelLabel(root.Env.appLocale)
            flat: true
            Accessible.name: text
            onClicked: root.closeRequested()
        }

        Text {
            objectName: "app-shell-task-detail-editor-title"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            font: Env.theme.fonts.bodySemibold
            color: Env.theme.text.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
            Accessible.ignored: root.title.length === 0
        }

        Button {
            objectName: root.doneIdentifier
            text: TaskDetailEditorSheetTexts.doneLabel(root.Env.appLocale)
            flat: true
            Accessible.name: text
            onClicked: {
                session.confirm();
                root.closeRequested();
            }
        }
    }

    Item {
        id: contentArea

        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
