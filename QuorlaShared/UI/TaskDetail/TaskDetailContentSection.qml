import QtQuick
import QtQuick.Layouts
import Quorla.UI
import Quorla.UIKitText

// The first section of the task detail form: the title with the status ring on its line, the note,
// the saved note again with its links (only when it holds one), the guide image (only with an
// address; nothing while it loads or when it fails) and, under the rows, who created the task. It
// owns no logic: the texts are the screen's, edits go back through `titleWritten` and
// `noteWritten`, and the blurs, the ring and a refused link are signals the screen maps to its
// actions. An empty error or address is none.
ColumnLayout {
    id: root

    // The task as saved (`data` is every item's children in QML).
    required property taskDetailViewData viewData
    required property string title
    required property string note
    property string titleError: ""
    property string noteError: ""
    required property bool statusSaving
    property url guideImageURL
    // The texts shown as they are and the ring still: the task cannot be edited.
    property bool readOnly: false

    signal titleWritten(string text)
    signal noteWritten(string text)
    signal titleBlurred
    signal noteBlurred
    signal statusToggled
    signal noteURLFailed

    readonly property bool showsGuideImage: root.guideImageURL.toString().length > 0

    Layout.fillWidth: true
    spacing: Env.theme.spacing.small

    UIFormSection {
        UIFormRow {
            Layout.fillWidth: true
            showsSeparator: noteRow.visible

            TaskDetailTextCenterRow {
                id: titleLine

                width: parent.width
                spacing: Env.theme.spacing.small

                Column {
                    // The input's own centre, so the message under it never moves the ring.
                    readonly property real textCenter: titleInput.y + titleInput.height / 2

                    width: titleLine.width - ring.width - titleLine.spacing
                    spacing: Env.theme.spacing.xsmall

                    UIKitTextView {
                        id: titleInput

                        width: parent.width
                        text: root.title
                        configuration: TaskDetailViewRules.titleConfiguration(Env.appLocale,
                                                                              root.titleError,
                                                                              !root.readOnly,
                                                                              Env.theme)
                        minimumHeight: 44
                        // Return ends editing, which is the blur that saves.
                        submitsOnReturn: true

                        onTextCommitted: text => root.titleWritten(text)
                        onFocusLost: root.titleBlurred()
                    }

                    InputValidationMessage {
                        objectName: Identifiers.taskDetailInputError(
                                        Identifiers.appShell.taskDetailTitle)
                        width: parent.width
                        visible: root.titleError.length > 0
                        message: root.titleError
                    }
                }

                TaskListCompletionRing {
                    id: ring

                    completed: root.viewData.completed
                    busy: root.statusSaving
                    label: TaskDetailViewRules.statusLabel(Env.appLocale, root.viewData.title,
                                                           root.viewData.completed)
                    accessibilityIdentifier: Identifiers.appShell.taskDetailStatus
                    style: "checkmark"
                    // Its own rule (not while busy) with the task's.
                    enabled: !root.statusSaving && !root.readOnly
                    onToggle: root.statusToggled()
                }
            }
        }

        UIFormRow {
            id: noteRow

            Layout.fillWidth: true
            // A note that cannot be written shows only when there is one.
            visible: !root.readOnly || root.note.length > 0
            showsSeparator: linksRow.visible || guideRow.visible

            Column {
                width: parent.width
                spacing: Env.theme.spacing.xsmall

                UIKitTextView {
                    width: parent.width
                    text: root.note
                    configuration: TaskDetailViewRules.noteConfiguration(Env.appLocale,
                                                                         root.noteError,
                                                                         !root.readOnly, Env.theme)
                    minimumHeight: 44

                    onTextCommitted: text => root.noteWritten(text)
                    onFocusLost: root.noteBlurred()
                }

                InputValidationMessage {
                    objectName: Identifiers.taskDetailInputError(Identifiers.appShell.taskDetailNote)
                    width: parent.width
                    visible: root.noteError.length > 0
                    message: root.noteError
                }
            }
        }

        // Follows the saved note, not the one being typed.
        UIFormRow {
            id: linksRow

            Layout.fillWidth: true
            visible: noteLinks.hasLink
            showsSeparator: guideRow.visible

            TaskDetailNoteLinks {
                id: noteLinks

                width: parent.width
                note: root.viewData.message
                onFailed: root.noteURLFailed()
            }
        }

        UIFormRow {
            id: guideRow

            Layout.fillWidth: true
            visible: root.showsGuideImage
            showsSeparator: false
            contentImplicitHeight: guideImage.visible ? guideImage.height : 0

            Image {
                id: guideImage

                objectName: Identifiers.appShell.taskDetailGuideImage
                width: parent.width
                height: width * 9 / 16
                visible: guideImage.status === Image.Ready
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                source: root.guideImageURL
                Accessible.role: Accessible.Graphic
                Accessible.name: TaskDetailViewRules.guideImageLabel(Env.appLocale)
                Accessible.ignored: !guideImage.visible
            }
        }
    }

    Text {
        objectName: Identifiers.appShell.taskDetailCreatedBy
        Layout.fillWidth: true
        Layout.leftMargin: Env.theme.spacing.large
        Layout.rightMargin: Env.theme.spacing.large
        visible: root.viewData.hasCreatedBy
        text: TaskDetailViewRules.createdByLabel(Env.appLocale, root.viewData.createdByLabel)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        // Trailing: mirrored right to left.
        horizontalAlignment: Text.AlignRight
        font: Env.theme.fonts.meta
        color: Env.theme.text.secondary
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
