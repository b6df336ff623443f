import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI
import Quorla.UIKitText

// Without the bound pragma: the due sheet's rows load their rows through Loaders.
// The share tool's task mode: its title and close button in the sheet header, the host's
// `inputHeader` (the mode picker, or nothing) pinned on top, the form (title, memo, due, the
// workspace, the shared files) and the bottom bar (the assignee and list chips over the add
// button), all at most 680 wide and centred on the canvas. Every value and action is `model`'s;
// while the host is busy the form and the chips take nothing, and the close button still works.
// The due and assignee sheets follow the model and tell it when they have gone, however.
Item {
    id: root

    required property ShareTaskScreenModel model
    // Made pinned above the form; null shows nothing there.
    property Component inputHeader: null
    readonly property var texts: root.model.texts

    objectName: Identifiers.shareTask.screen
    Env.tint: root.Env.theme.accent.default
    Accessible.role: Accessible.Pane
    Accessible.name: root.texts.screenTitle

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    Binding {
        target: root.model
        property: "theme"
        value: root.Env.theme
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    SheetHeaderHost {
        anchors.fill: parent

        Item {
            anchors.fill: parent

            Text {
                id: heading

                objectName: Identifiers.shareTask.screen + "-title"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: root.Env.theme.spacing.large
                // Clear of the header's close item.
                anchors.rightMargin: 2 * UIMetrics.minimumInteractiveSize
                text: root.texts.screenTitle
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
                identifier: Identifiers.iosOnly.shareClose
                onTriggered: root.model.requestClose()
            }

            ReadableWidth {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: heading.bottom
                anchors.bottom: parent.bottom

                // One child filling the readable width, so its implicit height reads no layout.
                Item {
                    anchors.fill: parent

                    Loader {
                        id: header

                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        active: root.inputHeader !== null
                        sourceComponent: root.inputHeader
                    }

                    UIGroupedForm {
                        objectName: Identifiers.shareTask.screen + "-form"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: header.bottom
                        anchors.bottom: bar.top
                        enabled: !root.model.busy

                        UIFormSection {
                            UIFormRow {
                                Layout.fillWidth: true
                                showsSeparator: !root.model.titleTooLong

                                UIKitTextField {
                                    width: parent.width
                                    text: root.model.title
                                    configuration: root.model.titleConfiguration
                                    onTextCommitted: text => root.model.writeTitle(text)
                                }
                            }

                            UIFormRow {
                                Layout.fillWidth: true
                                visible: root.model.titleTooLong

                                InputValidationMessage {
                                    objectName: Identifiers.shareTask.title + "-error"
                                    width: parent.width
                                    message: root.texts.titleTooLong
                                }
                            }

                            UIFormRow {
                                Layout.fillWidth: true
                                showsSeparator: !root.model.memoTooLong

                                UIKitTextView {
                                    width: parent.width
                                    minimumHeight: 112
                                    text: root.model.memo
                                    configuration: root.model.memoConfiguration
                                    onTextCommitted: text => root.model.writeMemo(text)
                                }
                            }

                            UIFormRow {
                                Layout.fillWidth: true
                                visible: root.model.memoTooLong

                                InputValidationMessage {
                                    objectName: Identifiers.shareTask.memo + "-error"
                                    width: parent.width
                                    message: root.texts.memoTooLong
                                }
                            }

                            TaskDetailValueRow {
                                objectName: Identifiers.shareTask.due
                                Layout.fillWidth: true
                                label: root.texts.due
                                symbol: "calendar"
                                accessibilityValue: root.model.dueText
                                showsSeparator: root.model.hasDue
                                value: Component {
                                    TaskDetailValueText {
                                        value: root.model.dueText
                                    }
                                }
                                onClicked: root.model.openDue()
                            }

                            UIFormRow {
                                Layout.fillWidth: true
                                visible: root.model.hasDue
                                showsSeparator: false
                                contentImplicitWidth: clearDue.implicitWidth
                                contentImplicitHeight: clearDue.implicitHeight

                                // A plain text button in the tint, no bezel.
                                UITextButton {
                                    id: clearDue

                                    objectName: Identifiers.shareTask.due + "-clear"
                                    anchors.left: parent.left
                                    anchors.verticalCenter: parent.verticalCenter
                                    flat: true
                                    leftPadding: 0
                                    rightPadding: 0
                                    text: root.texts.clearDue
                                    onClicked: root.model.clearDue()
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
                        }

                        UIFormSection {
                            UIFormRow {
                                Layout.fillWidth: true
                                showsSeparator: root.model.showsNoLists
                                contentImplicitWidth: workspaceRow.implicitWidth
                                contentImplicitHeight: workspaceRow.implicitHeight

                                UILabeledControl {
                                    id: workspaceRow

                                    width: parent.width
                                    label: root.texts.workspace

                                    UIPickerMenu {
                                        id: workspacePicker

                                        objectName: Identifiers.shareTask.screen + "-workspace"
                                        title: root.texts.workspace
                                        options: root.model.workspaceOptions
                                        selection: root.model.workspaceSelection
                                        currentValue: root.model.workspaceName
                                        // Closed first: the new selection makes the options
                                        // anew, which would leave the menu open.
                                        onSelectionWritten: value => {
                                            workspacePicker.menu.close();
                                            root.model.chooseWorkspace(value);
                                        }
                                    }
                                }
                            }

                            UIFormRow {
                                Layout.fillWidth: true
                                visible: root.model.showsNoLists
                                showsSeparator: false

                                Text {
                                    objectName: Identifiers.shareTask.destination + "-no-lists"
                                    width: parent.width
                                    text: root.texts.noLists
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                    font: root.Env.theme.fonts.body
                                    color: root.Env.theme.text.primary
                                }
                            }
                        }

                        UIFormSection {
                            visible: attachmentRows.count > 0

                            Repeater {
                                id: attachmentRows

                                model: root.model.attachments

                                ShareTaskAttachmentPreview {
                                    required property var values
                                    required property int index

                                    objectName: values.identifier
                                    Layout.fillWidth: true
                                    showsSeparator: index < attachmentRows.count - 1
                                    fileName: values.fileName
                                    thumbnail: values.thumbnail
                                    showsSymbol: values.showsSymbol
                                }
                            }
                        }
                    }

                    Rectangle {
                        id: bar

                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        implicitHeight: barColumn.implicitHeight + 2 * root.Env.theme.spacing.large
                        height: implicitHeight
                        color: root.Env.theme.surface.canvas

                        ColumnLayout {
                            id: barColumn

                            anchors.fill: parent
                            anchors.margins: root.Env.theme.spacing.large
                            spacing: root.Env.theme.spacing.small

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: root.Env.theme.spacing.small
                                enabled: !root.model.busy
                                opacity: root.model.busy ? TaskListComposerStyle.creatingOpacity : 1

                                TaskListComposerChipButton {
                                    objectName: Identifiers.shareTask.assignees
                                    title: root.texts.assignees
                                    symbol: "person"
                                    chipSelected: root.model.assigneesSelected
                                    label: root.texts.assignees
                                    onClicked: root.model.openAssignees()
                                }

                                TaskListComposerChipButton {
                                    objectName: Identifiers.shareTask.destination
                                    title: root.model.listName
                                    symbol: "list.bullet"
                                    chipSelected: true
                                    label: root.texts.destination
                                    value: root.model.listName
                                    Accessible.role: Accessible.ButtonMenu
                                    onClicked: listMenu.popup(0, -listMenu.height)

                                    Menu {
                                        id: listMenu

                                        objectName: Identifiers.shareTask.destination + "-menu"

                                        Repeater {
                                            model: root.model.listOptions

                                            UIMenuItem {
                                                id: listEntry

                                                required property var modelData

                                                text: listEntry.modelData.text
                                                icon.source: listEntry.modelData.checked
                                                             ? UIImages.tinted("checkmark",
                                                                               listEntry.palette.windowText)
                                                             : ""
                                                Accessible.name: listEntry.modelData.text
                                                Accessible.selectable: true
                                                Accessible.selected: listEntry.modelData.checked
                                                // Closed first: the new choice makes the
                                                // entries anew, which would leave it open.
                                                onTriggered: {
                                                    listMenu.close();
                                                    root.model.chooseList(listEntry.modelData.value);
                                                }
                                            }
                                        }
                                    }
                                }

                                Item {
                                    Layout.fillWidth: true
                                }
                            }

                            UIProminentButton {
                                id: addButton

                                objectName: Identifiers.shareTask.add
                                Layout.fillWidth: true
                                enabled: root.model.canAdd
                                text: root.texts.add
                                onClicked: root.model.requestAdd()

                                contentItem: Item {
                                    implicitWidth: addLabel.implicitWidth
                                    implicitHeight: addLabel.implicitHeight

                                    Row {
                                        anchors.centerIn: parent
                                        spacing: root.Env.theme.spacing.small

                                        TintedBusyIndicator {
                                            objectName: Identifiers.shareTask.add + "-progress"
                                            anchors.verticalCenter: parent.verticalCenter
                                            visible: root.model.busy
                                            width: visible ? implicitWidth : 0
                                            color: addButton.labelColor
                                        }

                                        UIStandaloneButtonLabel {
                                            id: addLabel

                                            anchors.verticalCenter: parent.verticalCenter
                                            text: addButton.text
                                            color: addButton.labelColor
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    UISheet {
        id: dueSheet

        readonly property bool wanted: root.model.duePresented

        title: root.texts.due

        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        onWantedChanged: dueSheet.wanted ? dueSheet.open() : dueSheet.close()
        onClosed: root.model.dismissDue()

        TaskDetailEditorSheet {
            anchors.fill: parent
            title: root.texts.due
            doneIdentifier: Identifiers.taskList.composerCalendarDone

            onCloseRequested: dueSheet.close()

            Repeater {
                model: root.model.dueEditor !== null ? [root.model.dueEditor] : []

                UIGroupedForm {
                    required property var modelData

                    width: parent.width
                    height: parent.height

                    UIFormSection {
                        TaskScheduleDateTimeRows {
                            Layout.fillWidth: true
                            model: modelData.rows
                        }
                    }
                }
            }
        }
    }

    UISheet {
        id: assigneeSheet

        readonly property bool wanted: root.model.assigneesPresented

        title: assigneeContent.item !== null ? assigneeContent.item.Accessible.name : ""

        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        onWantedChanged: assigneeSheet.wanted ? assigneeSheet.open() : assigneeSheet.close()
        onClosed: root.model.dismissAssignees()

        Loader {
            id: assigneeContent

            anchors.fill: parent
            active: root.model.assigneeScreen !== null
            sourceComponent: BatchAssigneeSelectionScreen {
                model: root.model.assigneeScreen
            }
        }
    }
}
