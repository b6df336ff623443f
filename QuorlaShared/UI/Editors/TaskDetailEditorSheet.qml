pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The frame of a sheet around task detail editors: a bar with the cancel close button at its
// leading end, `title` in the middle and Done at its trailing end, over the content on the canvas,
// tinted with the accent. Its session is the environment's editor session for the content, so the
// editors' drafts register with it. Done runs every registered confirmation once and then asks to
// close; cancel, like any other dismissal, only asks to close. The cancel button is named
// `doneIdentifier` + "-cancel". Its size is the form sheet's.
WindowToolbar {
    id: root

    default property alias content: contentArea.data
    required property string title
    required property string doneIdentifier
    // The sizes a sheet offers; a desktop sheet has one, so they change nothing.
    property var detents: []

    signal closeRequested

    implicitWidth: UIPresentationSizing.formSize(root).width
    implicitHeight: UIPresentationSizing.formSize(root).height
    showsWindowTitle: false
    Env.editorSession: session
    Env.tint: root.Env.theme.accent.default

    MacTaskDetailEditorSession {
        id: session
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    Item {
        id: contentArea

        anchors.fill: parent
        anchors.topMargin: root.barHeight
    }

    SheetRootCloseButton {
        isRoot: true
        identifier: root.doneIdentifier + "-cancel"
        label: TaskDetailEditorSheetTexts.cancelLabel(root.Env.appLocale)
        onTriggered: root.closeRequested()
    }

    WindowToolbarItem {
        placement: WindowToolbar.Principal
        delegate: Text {
            objectName: "app-shell-task-detail-editor-title"
            // Clear of the buttons at both ends.
            width: Math.min(implicitWidth, root.width - 4 * UIMetrics.minimumInteractiveSize)
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: root.Env.theme.fonts.bodySemibold
            color: root.Env.theme.text.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
            Accessible.ignored: root.title.length === 0
        }
    }

    WindowToolbarItem {
        placement: WindowToolbar.PrimaryAction
        delegate: UIIconButton {
            objectName: root.doneIdentifier
            symbol: "checkmark"
            tint: root.Env.theme.accent.default
            text: TaskDetailEditorSheetTexts.doneLabel(root.Env.appLocale)
            onClicked: {
                session.confirmAll();
                root.closeRequested();
            }
        }
    }
}
