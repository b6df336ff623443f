pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI
import Quorla.UIKitText

// The new name of a list. Return in the field confirms it as the confirm button does (as a desktop
// dialog's default button), unless the store is busy. While the store is busy it closes only
// through its close control.
UISheet {
    id: root

    required property ListManagerScreenModel screen

    readonly property bool wanted: root.screen.renamePresented

    objectName: Identifiers.listManager.rename
    title: root.screen.texts.renameDialogTitle
    closePolicy: root.screen.busy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onWantedChanged: root.wanted ? root.open() : root.close()
    onClosed: root.screen.renameClosed()

    Item {
        anchors.fill: parent

        RowLayout {
            id: heading

            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: root.Env.theme.spacing.large
            spacing: root.Env.theme.spacing.small

            UIIconButton {
                objectName: Identifiers.listManager.renameCancel
                symbol: "xmark"
                text: root.screen.texts.cancel
                onClicked: root.screen.closeRename()
            }

            Text {
                Layout.fillWidth: true
                text: root.screen.texts.renameDialogTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: root.Env.theme.fonts.title
                color: root.Env.theme.text.primary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            UIIconButton {
                objectName: Identifiers.listManager.renameConfirm
                symbol: "checkmark"
                text: root.screen.texts.renameDialogConfirm
                enabled: !root.screen.busy
                onClicked: root.screen.renameSubmission.submit(() => root.screen.confirmRename())
            }
        }

        UIGroupedForm {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: heading.bottom
            anchors.bottom: parent.bottom

            UIFormSection {
                header: root.screen.texts.renameNameLabel

                UIFormRow {
                    Layout.fillWidth: true
                    showsSeparator: false
                    contentImplicitWidth: renameColumn.implicitWidth
                    contentImplicitHeight: renameColumn.implicitHeight

                    ColumnLayout {
                        id: renameColumn

                        width: parent.width
                        spacing: root.Env.theme.spacing.small

                        UIKitTextField {
                            Layout.fillWidth: true
                            text: root.screen.renameName
                            configuration: root.screen.renameConfiguration
                            focusBinding: root.screen.renameFocused
                            submission: root.screen.renameSubmission
                            onTextCommitted: text => root.screen.renameName = text
                            onFocusWritten: focused => root.screen.renameFocused = focused
                            onSubmitted: {
                                if (!root.screen.busy) {
                                    root.screen.renameSubmission.submit(
                                        () => root.screen.confirmRename());
                                }
                            }
                        }

                        InputValidationMessage {
                            objectName: Identifiers.listManager.renameInput + "-error"
                            Layout.fillWidth: true
                            visible: message.length > 0
                            message: root.screen.renameError
                        }
                    }
                }
            }
        }
    }
}
