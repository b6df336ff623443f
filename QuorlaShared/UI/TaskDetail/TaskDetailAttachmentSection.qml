import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The task detail's attachments: a row per attachment, then the add control (a busy row while an
// upload runs, a retry row while one waits, else the menu of the two sources), then, while they
// apply, the buttons that discard a pending upload and cancel an opening. It keeps no state: a
// row's image and Delete go to the screen's model, the rest to `attachmentActions` (none: nothing
// happens). Which picker a source opens is the host's.
UIFormSection {
    id: root

    required property TaskDetailScreenModel screenModel
    required property taskAttachmentPresentation attachments
    // Attachments are shown and opened, none added or removed.
    property bool readOnly: false
    // The host's TaskAttachmentActions, or null.
    property QtObject attachmentActions: null

    readonly property var texts: TaskDetailAttachmentRules.texts(Env.appLocale)
    readonly property int addControl: TaskDetailAttachmentRules.addControl(root.attachments)
    readonly property bool hasButtonsBelow: root.attachments.canCancelUpload
                                            || root.attachments.canCancelOpen

    header: TaskDetailViewRules.screenTexts(Env.appLocale).attachmentsTitle
    // Read-only with nothing attached there is nothing to show.
    visible: !root.readOnly || attachmentRows.count > 0 || root.hasButtonsBelow

    // A whole-row button in the accent colour.
    component SectionButtonRow: UIButton {
        id: button

        property bool showsSeparator: false

        Layout.fillWidth: true
        implicitHeight: buttonRow.implicitHeight
        Accessible.role: Accessible.Button
        Accessible.name: button.text
        contentItem: Item {}

        background: Rectangle {
            color: button.visualFocus || button.down ? root.Env.theme.surface.muted
                                                     : "transparent"
        }

        UIFormRow {
            id: buttonRow

            anchors.fill: parent
            showsSeparator: button.showsSeparator
            contentImplicitHeight: buttonLabel.implicitHeight

            Text {
                id: buttonLabel

                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                text: button.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.body
                color: root.Env.theme.accent["default"]
                opacity: button.enabled ? 1 : 0.5
            }
        }
    }

    component SourceItem: UIMenuItem {
        id: item

        required property string symbol

        font: root.Env.theme.fonts.body
        Accessible.name: item.text

        contentItem: Row {
            spacing: root.Env.theme.spacing.small

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                fillMode: Image.PreserveAspectFit
                source: UIImages.tinted(item.symbol, root.Env.theme.text.primary)
                Accessible.ignored: true
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: item.text
                textFormat: Text.PlainText
                font: item.font
                color: root.Env.theme.text.primary
            }
        }

        background: Rectangle {
            implicitHeight: UIMetrics.minimumInteractiveSize
            radius: root.Env.theme.radius.control
            color: item.highlighted ? root.Env.theme.surface.muted : "transparent"
        }
    }

    Repeater {
        id: attachmentRows

        model: root.screenModel.attachments

        TaskDetailAttachmentRow {
            id: attachmentRow

            required property string rowID
            required property var values

            Layout.fillWidth: true
            attachmentID: attachmentRow.rowID
            fileName: attachmentRow.values.fileName
            byteSize: attachmentRow.values.byteSize
            presentation: root.attachments
            actions: root.attachmentActions
            removable: !root.readOnly
            onShowImage: root.screenModel.viewerAttachmentID = attachmentRow.rowID
            onDeleteRequested: root.screenModel.requestAttachmentDeletion(attachmentRow.rowID)
        }
    }

    // One form at a time, so the identifier names one item.
    Loader {
        Layout.fillWidth: true
        active: !root.readOnly
        visible: !root.readOnly
        sourceComponent: root.addControl === TaskDetailAttachmentRules.Menu ? addMenu : addRow
    }

    Component {
        id: addRow

        TaskDetailAddRow {
            readonly property bool uploading: root.addControl === TaskDetailAttachmentRules.Uploading

            objectName: Identifiers.appShell.taskDetailAttachmentUpload
            label: uploading ? root.texts.uploading : root.texts.add
            busy: uploading
            enabled: !uploading && !root.attachments.uploadDisabled
            showsSeparator: root.hasButtonsBelow
            opacity: enabled || busy ? 1 : 0.5
            // Qt 6.4 has no accessible hint: the hint is the description.
            Accessible.description: uploading ? "" : root.texts.onlineHint
            onClicked: TaskDetailAttachmentRules.upload(root.attachmentActions,
                                                        TaskDetailAttachmentRules.Files)
        }
    }

    Component {
        id: addMenu

        UIFormRow {
            showsSeparator: root.hasButtonsBelow
            contentImplicitWidth: addLabel.implicitWidth
            contentImplicitHeight: menuButton.implicitHeight

            UIButton {
                id: menuButton

                objectName: Identifiers.appShell.taskDetailAttachmentUpload
                width: parent.width
                implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, addLabel.implicitHeight)
                enabled: !root.attachments.uploadDisabled
                Accessible.role: Accessible.ButtonMenu
                Accessible.name: root.texts.add
                Accessible.description: root.texts.onlineHint
                contentItem: Item {}
                background: Item {}
                onClicked: sources.popup(0, menuButton.height)

                TaskDetailAddLabel {
                    id: addLabel

                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    label: root.texts.add
                    busy: false
                    opacity: menuButton.enabled ? 1 : 0.5
                }

                Menu {
                    id: sources

                    padding: root.Env.theme.spacing.xsmall

                    background: Rectangle {
                        implicitWidth: 220
                        color: root.Env.theme.surface["default"]
                        radius: root.Env.theme.radius.surface
                        border.width: 1
                        border.color: root.Env.theme.border["default"]
                    }

                    SourceItem {
                        objectName: Identifiers.appShell.taskDetailAttachmentUploadPhotoLibrary
                        text: root.texts.photoLibrary
                        symbol: "photo.on.rectangle"
                        onTriggered: TaskDetailAttachmentRules.upload(
                                         root.attachmentActions,
                                         TaskDetailAttachmentRules.PhotoLibrary)
                    }

                    SourceItem {
                        objectName: Identifiers.appShell.taskDetailAttachmentUploadFiles
                        text: root.texts.files
                        symbol: "folder"
                        onTriggered: TaskDetailAttachmentRules.upload(
                                         root.attachmentActions, TaskDetailAttachmentRules.Files)
                    }
                }
            }
        }
    }

    SectionButtonRow {
        objectName: Identifiers.appShell.taskDetailAttachmentUploadCancel
        visible: root.attachments.canCancelUpload
        showsSeparator: root.attachments.canCancelOpen
        text: root.texts.cancelUpload
        onClicked: TaskDetailAttachmentRules.cancelUpload(root.attachmentActions)
    }

    SectionButtonRow {
        objectName: Identifiers.appShell.taskDetailAttachmentViewCancel
        visible: root.attachments.canCancelOpen
        text: root.texts.cancelOpen
        onClicked: TaskDetailAttachmentRules.cancelOpen(root.attachmentActions)
    }
}
