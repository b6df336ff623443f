import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// One comment of the task detail: the header (the author, and the time when there is one) over
// the text, which can be selected and copied. `highlighted` lays the accent's subtle colour behind
// the whole row (rounded with the section at its top). Only an own comment can be deleted, from
// its menu or a swipe, not while `saving`; another member's offers neither. A drag over the text
// selects it: the swipe starts anywhere else on the row.
UIFormRow {
    id: root

    required property string commentID
    required property string header
    required property string text
    required property bool isOwn
    required property bool highlighted
    required property bool saving
    // The section's first row: its top corners follow the section's.
    property bool first: false

    signal deleteRequested

    readonly property string rowIdentifier: Identifiers.taskDetailCommentRow(root.commentID)

    contentImplicitWidth: Math.max(headerText.implicitWidth, commentText.implicitWidth)
    contentImplicitHeight: stack.implicitHeight
    objectName: Identifiers.taskDetailSwipeable(root.rowIdentifier)
    Accessible.role: Accessible.Grouping
    Accessible.name: root.header
    Accessible.description: root.text
    clip: true

    // Behind the content, out to the row's edges.
    Item {
        objectName: root.rowIdentifier + "-background"
        readonly property color color: root.highlighted ? root.Env.theme.accent.subtle
                                                        : root.Env.theme.surface["default"]

        anchors.fill: parent
        anchors.leftMargin: -root.horizontalInset
        anchors.rightMargin: -root.horizontalInset
        anchors.topMargin: -root.verticalInset
        anchors.bottomMargin: -root.verticalInset
        z: -1

        Rectangle {
            anchors.fill: parent
            radius: root.first ? root.Env.theme.radius.surface : 0
            color: parent.color
        }

        // Squares the bottom corners.
        Rectangle {
            visible: root.first
            y: parent.height / 2
            width: parent.width
            height: parent.height / 2
            color: parent.color
        }
    }

    Column {
        id: stack

        objectName: root.rowIdentifier
        width: parent.width
        y: Math.max(0, (parent.height - height) / 2)
        spacing: root.Env.theme.spacing.xsmall
        Accessible.role: Accessible.Grouping
        Accessible.name: root.header

        Text {
            id: headerText

            objectName: root.rowIdentifier + "-header"
            width: parent.width
            text: root.header
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: root.Env.theme.fonts.meta
            color: root.Env.theme.text.secondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        TextEdit {
            id: commentText

            objectName: root.rowIdentifier + "-text"
            width: parent.width
            text: root.text
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignLeft
            readOnly: true
            selectByMouse: true
            persistentSelection: false
            font: root.Env.theme.fonts.body
            color: root.Env.theme.text.primary
            selectionColor: root.Env.theme.accent.subtle
            selectedTextColor: root.Env.theme.text.primary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    TaskDetailRowDelete {
        row: root
        content: stack
        identifier: Identifiers.taskDetailDeleteAction(root.rowIdentifier)
        text: TaskDetailViewRules.subtaskTexts(root.Env.appLocale)["delete"]
        offered: root.isOwn
        deleteEnabled: !root.saving
        onDeleteRequested: root.deleteRequested()
    }
}
