pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI
import Quorla.UIKitText

// The list manager sheet's content: the create field over the workspace's lists, and the dialogs
// its store's flow asks for. `store` is the list manager store, kept for the screen's life;
// `notices` the window's notice store.
Item {
    id: root

    required property QtObject store
    required property QtObject notices
    readonly property ListManagerScreenModel screenModel: screenModel

    objectName: Identifiers.listManager.screen
    LayoutMirroring.enabled: screenModel.rightToLeft
    LayoutMirroring.childrenInherit: true
    Accessible.role: Accessible.Pane
    Accessible.name: screenModel.texts.title

    ListManagerScreenModel {
        id: screenModel

        store: root.store
        notices: root.notices
        locale: root.Env.appLocale
        theme: root.Env.theme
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
                id: title

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: root.Env.theme.spacing.large
                // Clear of the header's close item.
                anchors.rightMargin: 2 * UIMetrics.minimumInteractiveSize
                text: screenModel.texts.title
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
                identifier: Identifiers.listManager.close
                onTriggered: screenModel.close()
            }

            ReadableWidth {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: title.bottom
                anchors.bottom: parent.bottom

                UIGroupedForm {
                    anchors.fill: parent

                    UIFormSection {
                        header: screenModel.texts.createNameLabel

                        UIFormRow {
                            Layout.fillWidth: true
                            showsSeparator: false
                            contentImplicitWidth: createColumn.implicitWidth
                            contentImplicitHeight: createColumn.implicitHeight

                            ColumnLayout {
                                id: createColumn

                                width: parent.width
                                spacing: root.Env.theme.spacing.small

                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: root.Env.theme.spacing.small

                                    UIKitTextField {
                                        Layout.fillWidth: true
                                        text: screenModel.createName
                                        configuration: screenModel.createConfiguration
                                        submission: screenModel.createSubmission
                                        onTextCommitted: text => screenModel.setCreateName(text)
                                        onSubmitted: screenModel.submitCreate()
                                    }

                                    UIInputSubmitButton {
                                        objectName: Identifiers.listManager.create
                                        disabled: !screenModel.createEnabled
                                        label: screenModel.texts.createLabel
                                        submission: screenModel.createSubmission
                                        onSubmitted: screenModel.submitCreate()
                                    }
                                }

                                InputValidationMessage {
                                    objectName: Identifiers.listManager.createName + "-error"
                                    Layout.fillWidth: true
                                    visible: message.length > 0
                                    message: screenModel.createNameError
                                }
                            }
                        }
                    }

                    UIFormSection {
                        Repeater {
                            model: screenModel.rows

                            delegate: ListManagerRow {
                                Layout.fillWidth: true
                                screen: screenModel
                            }
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        Layout.leftMargin: root.Env.theme.spacing.large
                        Layout.rightMargin: root.Env.theme.spacing.large
                        Layout.topMargin: -root.Env.theme.spacing.medium
                        visible: screenModel.rowCount > 0
                        text: screenModel.texts.reorderDragHint
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        font: root.Env.theme.fonts.meta
                        color: root.Env.theme.text.secondary
                    }
                }
            }
        }
    }

    ListManagerDeleteDialog {
        screen: screenModel
    }

    ListManagerRenameSheet {
        screen: screenModel
    }

    NoticeAttachment {
        store: root.notices
    }
}
