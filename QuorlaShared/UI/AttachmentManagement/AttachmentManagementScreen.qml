pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// A workspace's attachments under its storage usage: the usage text over a bar (in the warning
// colour once above the limit), then the rows or, without any, the empty display; at most the
// readable width, centred. A granted delete request asks "Remove this attachment?" first.
Item {
    id: root

    required property AttachmentManagementScreenModel model

    objectName: root.model.identifiers.screen
    Accessible.role: Accessible.Pane
    Accessible.name: root.model.texts.title

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    ReadableWidth {
        anchors.fill: parent

        ColumnLayout {
            anchors.fill: parent
            spacing: root.Env.theme.spacing.medium

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: root.Env.theme.spacing.large
                Layout.rightMargin: root.Env.theme.spacing.large
                Layout.topMargin: root.Env.theme.spacing.medium
                spacing: root.Env.theme.spacing.small

                // The navigation title: the stack above shows only its back button.
                Text {
                    objectName: root.model.identifiers.screen + "-title"
                    Layout.fillWidth: true
                    Layout.bottomMargin: root.Env.theme.spacing.small
                    text: root.model.texts.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: root.Env.theme.fonts.titleBold
                    color: root.Env.theme.text.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                Text {
                    objectName: root.model.identifiers.usage
                    Layout.fillWidth: true
                    text: root.model.usageText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: root.Env.theme.fonts.body
                    color: root.Env.theme.text.primary
                }

                ProgressBar {
                    id: bar

                    readonly property color tint: root.model.exceedsLimit
                                                  ? root.Env.theme.status.warning
                                                  : root.Env.theme.accent["default"]

                    objectName: root.model.identifiers.progress
                    Layout.fillWidth: true
                    from: 0
                    to: 1
                    value: root.model.usageProgress
                    Accessible.name: root.model.usageText

                    background: Rectangle {
                        implicitWidth: 200
                        implicitHeight: 6
                        radius: 3
                        color: root.Env.theme.border.strong
                    }

                    contentItem: Item {
                        implicitHeight: 6

                        Rectangle {
                            objectName: root.model.identifiers.progress + "-fill"
                            // Filled from the leading edge.
                            x: bar.mirrored ? parent.width - width : 0
                            width: bar.position * parent.width
                            height: parent.height
                            radius: 3
                            color: bar.tint
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                AppStateView {
                    objectName: root.model.identifiers.state
                    anchors.fill: parent
                    visible: root.model.rowCount === 0
                    variant: "empty"
                    title: root.model.texts.emptyTitle
                    message: root.model.texts.emptyMessage
                }

                ListView {
                    objectName: root.model.identifiers.screen + "-list"
                    anchors.fill: parent
                    visible: root.model.rowCount > 0
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    reuseItems: true
                    model: root.model.rows

                    delegate: AttachmentManagementRow {
                        width: ListView.view.width
                        deleting: root.model.deleting
                        deleteLabel: root.model.texts.deleteLabel
                        onOpened: root.model.openRow(attachmentId)
                        onDeleteRequested: root.model.requestDeletion(attachmentId)
                    }
                }
            }
        }
    }

    Dialog {
        id: confirmation

        objectName: root.model.identifiers.screen + "-delete-confirmation"
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        anchors.centerIn: parent
        width: Math.min(420, parent ? parent.width - 2 * root.Env.theme.spacing.large : 420)
        // The heading, which names the dialog.
        title: root.model.texts.deleteConfirmation
        header: null
        contentWidth: confirmation.availableWidth
        // Escape closes it without an answer: a cancel.
        onClosed: root.model.cancelDeletion()

        function follow() {
            if (root.model.deletionPresented && !confirmation.visible) {
                confirmation.open();
            } else if (!root.model.deletionPresented && confirmation.visible) {
                confirmation.close();
            }
        }

        Component.onCompleted: confirmation.follow()

        Connections {
            target: root.model

            function onDeletionPresentedChanged() {
                confirmation.follow();
            }
        }

        background: Rectangle {
            color: root.Env.theme.surface["default"]
            radius: root.Env.theme.radius.surface
        }

        contentItem: Column {
            spacing: root.Env.theme.spacing.medium

            Text {
                objectName: root.model.identifiers.screen + "-delete-title"
                width: parent.width
                text: confirmation.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.title
                color: root.Env.theme.text.primary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            UIPromptButtons {
                width: parent.width
                cancelText: root.model.texts.cancelLabel
                confirmText: root.model.texts.deleteLabel
                cancelIdentifier: root.model.identifiers.screen + "-delete-cancel"
                confirmIdentifier: root.model.identifiers.deleteConfirm
                confirmDestructive: true
                onCancelled: root.model.cancelDeletion()
                onConfirmed: root.model.confirmDeletion()
            }
        }
    }
}
