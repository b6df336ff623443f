import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI
import Quorla.UIKitText

// Without the bound pragma: the due row and the header load components made here.
// The candidate editor sheet over `model` (an AIExtractionCandidateEditorModel): open while
// there is one, titled "Title", with the shared close button and the icon-only Done at the top
// trailing corner, over a form at most 680 wide: title, memo, the due row (opening the composer's
// schedule sheet), "Clear due time" while a due is set, the extraction's due phrase, then the
// subtask rows and the add-subtask input. Done and Close ask the model; however the sheet closes
// (Escape and a click outside too), `dismissed` tells the owner, who then drops the model.
UISheet {
    id: root

    property AIExtractionCandidateEditorModel model: null

    signal dismissed

    readonly property bool wanted: root.model !== null

    title: root.model !== null ? root.model.texts.title : ""
    backgroundColor: root.Env.theme.surface.canvas
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Env.tint: root.Env.theme.accent.default
    onWantedChanged: root.wanted ? root.open() : root.close()
    Component.onCompleted: {
        if (root.wanted) {
            root.open();
        }
    }
    onClosed: root.dismissed()

    Connections {
        target: root.model

        function onDismissRequested() {
            root.close();
        }
    }

    // One content per model, so nothing of an earlier presentation stays.
    Repeater {
        model: root.model !== null ? [root.model] : []

        Item {
            id: page

            required property AIExtractionCandidateEditorModel modelData
            readonly property AIExtractionCandidateEditorModel editor: page.modelData
            readonly property var texts: page.editor.texts

            objectName: Identifiers.aiExtraction.editor
            width: root.availableWidth
            height: root.availableHeight

            Binding {
                target: page.editor
                property: "locale"
                value: root.Env.appLocale
            }

            Binding {
                target: page.editor
                property: "theme"
                value: root.Env.theme
            }

            Component {
                id: doneButton

                UIIconButton {
                    objectName: Identifiers.aiExtraction.editorDone
                    symbol: "checkmark"
                    tint: root.Env.theme.accent.default
                    text: page.texts.done
                    enabled: !page.editor.doneDisabled
                    onClicked: page.editor.save()
                }
            }

            SheetHeaderHost {
                anchors.fill: parent

                Item {
                    anchors.fill: parent

                    Text {
                        id: heading

                        objectName: Identifiers.aiExtraction.editor + "-heading"
                        // On the line of the header's items, clear of them.
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.leftMargin: root.Env.theme.spacing.large
                        anchors.rightMargin: 3 * UIMetrics.minimumInteractiveSize
                        anchors.topMargin: root.Env.theme.spacing.medium
                        height: Math.max(implicitHeight, UIMetrics.minimumInteractiveSize)
                        verticalAlignment: Text.AlignVCenter
                        text: page.texts.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        font: root.Env.theme.fonts.title
                        color: root.Env.theme.text.primary
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }

                    SheetRootCloseButton {
                        isRoot: true
                        identifier: Identifiers.aiExtraction.close
                        onTriggered: page.editor.close()
                    }

                    SheetHeaderOrToolbarItem {
                        itemId: "done"
                        order: 2
                        placement: WindowToolbar.PrimaryAction
                        delegate: doneButton
                    }

                    ReadableWidth {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: heading.bottom
                        anchors.topMargin: root.Env.theme.spacing.small
                        anchors.bottom: parent.bottom

                        UIGroupedForm {
                            id: form

                            objectName: Identifiers.aiExtraction.editor + "-form"
                            anchors.fill: parent

                            UIFormSection {
                                UIFormRow {
                                    Layout.fillWidth: true
                                    contentImplicitHeight: titleField.implicitHeight

                                    UIKitTextField {
                                        id: titleField

                                        width: parent.width
                                        text: page.editor.title
                                        configuration: page.editor.titleConfiguration
                                        onTextCommitted: text => page.editor.title = text
                                    }
                                }

                                UIFormRow {
                                    Layout.fillWidth: true
                                    contentImplicitHeight: memoView.implicitHeight

                                    UIKitTextView {
                                        id: memoView

                                        width: parent.width
                                        minimumHeight: 112
                                        text: page.editor.memo
                                        configuration: page.editor.memoConfiguration
                                        onTextCommitted: text => page.editor.memo = text
                                    }
                                }

                                TaskDetailValueRow {
                                    objectName: Identifiers.aiExtraction.editorDue
                                    Layout.fillWidth: true
                                    label: page.texts.due
                                    symbol: "calendar"
                                    accessibilityValue: page.editor.dueSummary
                                    valueWrapsFirst: false
                                    showsSeparator: clearDueRow.visible || dueTextRow.visible
                                    onClicked: page.editor.openScheduleEditor()
                                    value: Component {
                                        TaskDetailValueText {
                                            value: page.editor.dueSummary
                                        }
                                    }
                                }

                                UIFormRow {
                                    id: clearDueRow

                                    Layout.fillWidth: true
                                    visible: page.editor.dueScheduled
                                    showsSeparator: dueTextRow.visible
                                    contentImplicitWidth: clearDue.implicitWidth
                                    contentImplicitHeight: clearDue.implicitHeight

                                    UITextButton {
                                        id: clearDue

                                        // The leading edge, right to left too.
                                        anchors.left: parent.left
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: page.texts.clearDue
                                        flat: true
                                        leftPadding: 0
                                        rightPadding: 0
                                        onClicked: page.editor.clearDue()
                                        Accessible.name: text

                                        contentItem: Text {
                                            text: clearDue.text
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            verticalAlignment: Text.AlignVCenter
                                            font: root.Env.theme.fonts.body
                                            color: root.Env.theme.accent.default
                                        }
                                    }
                                }

                                UIFormRow {
                                    id: dueTextRow

                                    Layout.fillWidth: true
                                    visible: page.editor.hasDueText
                                    showsSeparator: false

                                    Text {
                                        objectName: Identifiers.aiExtraction.editorDue + "-phrase"
                                        width: parent.width
                                        text: page.editor.dueText
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        horizontalAlignment: Text.AlignLeft
                                        font: root.Env.theme.fonts.meta
                                        color: root.Env.theme.text.secondary
                                    }
                                }
                            }

                            UIFormSection {
                                header: page.texts.subtasks

                                Repeater {
                                    model: page.editor.subtasks

                                    AIExtractionCandidateSubtaskRow {
                                        id: subtaskRow

                                        Layout.fillWidth: true
                                        deleteLabel: page.texts["delete"]
                                        onTextWritten: text => page.editor.writeSubtask(
                                                           subtaskRow.index, text)
                                        onDeleteRequested: page.editor.removeSubtask(
                                                               subtaskRow.index)
                                    }
                                }

                                UIFormRow {
                                    Layout.fillWidth: true
                                    showsSeparator: false
                                    contentImplicitHeight: draft.implicitHeight

                                    TaskDetailInlineComposer {
                                        id: draft

                                        width: parent.width
                                        text: page.editor.subtaskDraft
                                        label: page.texts.subtasks
                                        placeholder: page.texts.subtaskPlaceholder
                                        returnKeyType: TaskDetailViewRules.Done
                                        inputIdentifier: Identifiers.aiExtraction.editorSubtaskDraft
                                        maxLength: 300
                                        saving: false
                                        autofocus: false
                                        keepsFocusOnSubmit: true
                                        allowsInputWhileSaving: false
                                        inputBlocked: page.editor.subtaskDraftBlocked
                                        onTextCommitted: text => page.editor.subtaskDraft = text
                                        onSubmitted: page.editor.appendSubtaskDraft()
                                    }
                                }
                            }
                        }
                    }
                }
            }

            TaskListComposerScheduleSheet {
                presented: page.editor.schedulePresented
                title: page.texts.scheduleTitle
                schedule: page.editor.schedule
                onDismissed: page.editor.applyScheduleEdits()
            }
        }
    }
}
