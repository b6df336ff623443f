import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// One attachment of the task detail: a whole-row button with the thumbnail (when the attachment
// has a preview entry), the file name over the status line, and a spinner while this attachment
// opens or deletes; after a failed deletion Retry and Dismiss below it, side by side when they
// fit, else stacked. A click shows the loaded image (`showImage`), reloads a failed preview,
// waits for a pending one, or opens the file from where the row is. Delete (menu or swipe) only
// asks (`deleteRequested`). Everything it shows follows `presentation`; its only state is the
// anchor it opens from.
UIFormRow {
    id: root

    required property string attachmentID
    required property string fileName
    required property real byteSize
    required property taskAttachmentPresentation presentation
    // The host's TaskAttachmentActions, or null.
    property QtObject actions: null
    // False: no removal is offered (the task cannot be edited).
    property bool removable: true

    signal showImage
    signal deleteRequested

    readonly property string rowIdentifier: Identifiers.taskDetailAttachmentRow(root.attachmentID)
    readonly property var values: TaskDetailAttachmentRules.row(root.presentation,
                                                                root.attachmentID, root.byteSize,
                                                                root.Env.appLocale)
    readonly property var texts: TaskDetailAttachmentRules.texts(root.Env.appLocale)

    function click() {
        switch (root.values.clickAction) {
        case TaskDetailAttachmentRules.ShowImage:
            root.showImage();
            break;
        case TaskDetailAttachmentRules.RetryPreview:
            TaskDetailAttachmentRules.retryPreview(root.actions, root.attachmentID);
            break;
        case TaskDetailAttachmentRules.Open:
            TaskDetailAttachmentRules.open(root.actions, root.attachmentID, shareAnchor);
            break;
        }
    }

    contentImplicitWidth: label.implicitWidth
    contentImplicitHeight: stack.implicitHeight
    objectName: Identifiers.taskDetailSwipeable(root.rowIdentifier)
    Accessible.role: Accessible.Grouping
    Accessible.name: root.fileName
    clip: true

    UIPresentationAnchor {
        id: shareAnchor
    }

    Column {
        id: stack

        width: parent.width
        y: Math.max(0, (parent.height - height) / 2)
        spacing: root.Env.theme.spacing.small

        UIButton {
            id: mainButton

            objectName: root.rowIdentifier
            width: stack.width
            implicitHeight: Math.max(UIMetrics.minimumInteractiveSize, label.implicitHeight)
            enabled: root.values.mainEnabled
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: root.fileName + ", " + root.values.statusLine
            // Qt 6.4 has no accessible hint: the hint is the description.
            Accessible.description: root.values.hint
            onClicked: root.click()

            UIPresentationAnchorView {
                anchor: shareAnchor
            }

            TaskDetailRowSwipe {
                control: deleteControl
            }

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: deleteControl.openMenu()
            }

            background: Rectangle {
                implicitHeight: UIMetrics.minimumInteractiveSize
                color: "transparent"
                border.width: mainButton.visualFocus ? 2 : 0
                border.color: root.Env.theme.border.focus
                radius: root.Env.theme.radius.control
            }

            contentItem: RowLayout {
                id: label

                spacing: root.values.labelSpacing

                TaskDetailAttachmentThumbnail {
                    objectName: Identifiers.taskDetailAttachmentPreview(root.attachmentID)
                    visible: root.values.hasPreview
                    phase: root.values.previewPhase
                    thumbnail: root.values.thumbnail
                    side: 56
                }

                Column {
                    Layout.preferredWidth: Math.max(name.implicitWidth, status.implicitWidth)
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    spacing: root.Env.theme.spacing.xsmall

                    Text {
                        id: name

                        objectName: root.rowIdentifier + "-name"
                        width: parent.width
                        text: root.fileName
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        font: root.Env.theme.fonts.body
                        color: root.Env.theme.text.primary
                    }

                    Text {
                        id: status

                        objectName: root.rowIdentifier + "-status"
                        width: parent.width
                        text: root.values.statusLine
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        font: root.Env.theme.fonts.meta
                        color: root.Env.theme.text.secondary
                    }
                }

                TintedBusyIndicator {
                    objectName: root.rowIdentifier + "-spinner"
                    Layout.alignment: Qt.AlignVCenter
                    visible: root.values.busy
                    color: root.Env.theme.text.secondary
                }
            }
        }

        GridLayout {
            id: failure

            readonly property bool sideBySide: retry.implicitWidth + root.Env.theme.spacing.small
                                               + dismiss.implicitWidth <= stack.width

            objectName: root.rowIdentifier + "-delete-failure"
            visible: root.values.deleteFailed
            columns: failure.sideBySide ? 2 : 1
            columnSpacing: root.Env.theme.spacing.small
            rowSpacing: root.Env.theme.spacing.small

            component FailureButton: UITextButton {
                id: button

                Layout.maximumWidth: stack.width
                font: root.Env.theme.fonts.body
                Accessible.name: button.text

                contentItem: Text {
                    text: button.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: button.font
                    color: button.palette.buttonText
                }
            }

            FailureButton {
                id: retry

                objectName: Identifiers.taskDetailAttachmentRetry(root.attachmentID)
                text: root.texts.retryDelete
                onClicked: TaskDetailAttachmentRules.retryDelete(root.actions, root.attachmentID)
            }

            FailureButton {
                id: dismiss

                objectName: Identifiers.taskDetailAttachmentDismiss(root.attachmentID)
                text: root.texts.dismissDelete
                onClicked: TaskDetailAttachmentRules.dismissDeleteFailure(root.actions)
            }
        }
    }

    TaskDetailRowDelete {
        id: deleteControl

        row: root
        content: stack
        identifier: Identifiers.taskDetailDeleteAction(root.rowIdentifier)
        text: root.texts["delete"]
        offered: root.removable
        deleteEnabled: root.values.deleteEnabled
        onDeleteRequested: root.deleteRequested()
    }
}
