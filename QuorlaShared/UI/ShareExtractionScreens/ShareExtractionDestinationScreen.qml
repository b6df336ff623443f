import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The share tool's AI mode: its title and close button in the sheet header, the host's
// `inputHeader` (the mode picker, or nothing) pinned on top, the form (the workspace and list
// pickers; the allowance left and when it renews; the no-lists text) and the begin bar, all at
// most 680 wide and centred on the canvas. Every value and action is `model`'s; nothing in the
// form is disabled while the host is busy, only the begin button.
Item {
    id: root

    required property ShareExtractionDestinationModel model
    // Made pinned above the form; null shows nothing there.
    property Component inputHeader: null
    readonly property var texts: root.model.texts

    Accessible.role: Accessible.Pane
    Accessible.name: root.texts.screenTitle

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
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

                objectName: "share-extraction-destination-title"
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
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: header.bottom
                        anchors.bottom: bar.top

                        UIFormSection {
                            UIFormRow {
                                Layout.fillWidth: true
                                contentImplicitWidth: workspaceRow.implicitWidth
                                contentImplicitHeight: workspaceRow.implicitHeight

                                UILabeledControl {
                                    id: workspaceRow

                                    width: parent.width
                                    label: root.texts.workspace

                                    UIPickerMenu {
                                        id: workspacePicker

                                        objectName: "share-extraction-workspace"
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
                                showsSeparator: false
                                contentImplicitWidth: listRow.implicitWidth
                                contentImplicitHeight: listRow.implicitHeight

                                UILabeledControl {
                                    id: listRow

                                    width: parent.width
                                    label: root.texts.destination

                                    UIPickerMenu {
                                        id: listPicker

                                        objectName: "share-extraction-list"
                                        title: root.texts.destination
                                        options: root.model.listOptions
                                        selection: root.model.listSelection
                                        currentValue: root.model.listName
                                        // Closed first: the new selection makes the options
                                        // anew, which would leave the menu open.
                                        onSelectionWritten: value => {
                                            listPicker.menu.close();
                                            root.model.chooseList(value);
                                        }
                                    }
                                }
                            }
                        }

                        UIFormSection {
                            UIFormRow {
                                Layout.fillWidth: true
                                showsSeparator: root.model.showsNoLists
                                contentImplicitHeight: allowance.implicitHeight

                                Column {
                                    id: allowance

                                    width: parent.width
                                    spacing: root.Env.theme.spacing.xsmall

                                    Text {
                                        objectName: "share-extraction-remaining"
                                        width: parent.width
                                        text: root.model.remainingText
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        horizontalAlignment: Text.AlignLeft
                                        font: root.Env.theme.fonts.meta
                                        color: root.Env.theme.text.secondary
                                    }

                                    Text {
                                        objectName: "share-extraction-monthly-reset"
                                        width: parent.width
                                        text: root.model.resetText
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        horizontalAlignment: Text.AlignLeft
                                        font: root.Env.theme.fonts.meta
                                        color: root.Env.theme.text.secondary
                                    }
                                }
                            }

                            UIFormRow {
                                Layout.fillWidth: true
                                visible: root.model.showsNoLists
                                showsSeparator: false

                                Text {
                                    objectName: "share-extraction-no-lists"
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
                    }

                    Rectangle {
                        id: bar

                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: beginButton.implicitHeight + 2 * root.Env.theme.spacing.large
                        color: root.Env.theme.surface.canvas

                        UIProminentButton {
                            id: beginButton

                            objectName: Identifiers.iosOnly.shareExtract
                            anchors.fill: parent
                            anchors.margins: root.Env.theme.spacing.large
                            enabled: root.model.canBegin
                            text: root.texts.begin
                            onClicked: root.model.requestBegin()

                            contentItem: Item {
                                implicitWidth: beginRow.implicitWidth
                                implicitHeight: beginRow.implicitHeight

                                Row {
                                    id: beginRow

                                    anchors.centerIn: parent
                                    spacing: root.Env.theme.spacing.small

                                    Image {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 18
                                        height: 18
                                        sourceSize: Qt.size(36, 36)
                                        fillMode: Image.PreserveAspectFit
                                        source: UIImages.tinted("wand.and.stars",
                                                                beginButton.labelColor)
                                        Accessible.ignored: true
                                    }

                                    UIStandaloneButtonLabel {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: beginButton.text
                                        color: beginButton.labelColor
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
