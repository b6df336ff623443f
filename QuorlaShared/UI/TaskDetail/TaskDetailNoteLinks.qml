import QtQuick
import Quorla.UI

// The saved note again, read-only and selectable, in `text.secondary` with its links underlined
// in the accent; empty (and no height) when the note holds no link. A link opens through
// `Env.urlOpener` when it is a web address; each refusal emits `failed` once. Assistive technology meets one element per
// segment instead of the text: a static text, or a link button
// "app-shell-task-detail-note-link-<position>" whose press opens it like a click.
Item {
    id: root

    required property string note

    signal failed

    readonly property var segments: TaskDetailViewRules.noteSegments(root.note)
    readonly property bool hasLink: root.segments.some(segment => segment.link)

    function openLink(address) {
        if (!TaskDetailViewRules.opensAsWebLink(address) || !Env.urlOpener
                || !Env.urlOpener.open(address)) {
            root.failed();
        }
    }

    // As wide as it is made: its text wraps to that width.
    implicitHeight: root.hasLink ? noteText.implicitHeight : 0
    visible: root.hasLink

    TextEdit {
        id: noteText

        objectName: root.objectName.length > 0 ? root.objectName + "-text" : ""
        width: root.width
        readOnly: true
        selectByMouse: true
        textFormat: TextEdit.RichText
        wrapMode: TextEdit.Wrap
        text: root.hasLink ? TaskDetailViewRules.noteLinksMarkup(root.note, Env.theme.accent.default)
                           : ""
        font: Env.theme.fonts.body
        color: Env.theme.text.secondary
        selectionColor: Env.theme.selectionColor
        // The segments below speak for it.
        Accessible.ignored: true

        onLinkActivated: link => root.openLink(link)

        HoverHandler {
            cursorShape: noteText.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
        }
    }

    Repeater {
        model: root.hasLink ? root.segments : []

        Item {
            id: segment

            required property var modelData
            required property int index

            objectName: modelData.link ? Identifiers.taskDetailNoteLink(index) : ""
            Accessible.role: modelData.link ? Accessible.Link : Accessible.StaticText
            Accessible.name: modelData.value
            Accessible.onPressAction: {
                if (modelData.link && AssistiveActions.allowed(segment)) {
                    root.openLink(modelData.value);
                }
            }
        }
    }
}
