import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI
import Quorla.Share

// (Not pragma ComponentBehavior: Bound: Qt 6.4's Loader cannot instantiate bound components.)
// The share's root screen: the status, the task screen, the AI destination screen or the preparing
// view, as `model` says, over the theme's canvas, with the session's notices over everything. The
// mode picker heads either screen while the share's input can go both ways.
Item {
    id: root

    required property ShareFlowModel model

    objectName: "share-flow"

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (root.model.content) {
            case "status":
                return status;
            case "task":
                return task;
            case "ai":
                return destination;
            default:
                return preparing;
            }
        }
    }

    NoticeAttachment {
        store: root.model.notices
    }

    Component {
        id: status

        ShareExtractionStatusScreen {
            message: root.model.statusMessage
            title: root.model.statusTitle
            onClose: root.model.close()
        }
    }

    Component {
        id: task

        ShareTaskScreen {
            model: root.model.taskScreen
            inputHeader: root.model.showsModePicker ? modePicker : null
        }
    }

    Component {
        id: destination

        ShareExtractionDestinationScreen {
            model: root.model.destinationScreen
            inputHeader: root.model.showsModePicker ? modePicker : null
        }
    }

    Component {
        id: modePicker

        ShareModePicker {
            selection: root.model.modeSelection
            enabled: root.model.modePickerEnabled
            onSelectionWritten: mode => root.model.selectMode(mode)
        }
    }

    Component {
        id: preparing

        SheetHeaderHost {
            Item {
                anchors.fill: parent

                Text {
                    id: heading

                    objectName: "share-preparing-title"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: root.Env.theme.spacing.large
                    // Clear of the header's close item.
                    anchors.rightMargin: 2 * UIMetrics.minimumInteractiveSize
                    text: root.model.preparingTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: root.Env.theme.fonts.title
                    color: root.Env.theme.text.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                SheetRootCloseButton {
                    isRoot: true
                    identifier: Identifiers.iosOnly.shareClose
                    onTriggered: root.model.close()
                }

                Column {
                    anchors.centerIn: parent
                    width: parent.width - 2 * root.Env.theme.spacing.large
                    spacing: root.Env.theme.spacing.medium

                    TintedBusyIndicator {
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: root.Env.theme.text.secondary
                        Accessible.name: root.model.preparingLabel
                    }

                    Text {
                        objectName: "share-preparing"
                        width: parent.width
                        text: root.model.preparingLabel
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font: root.Env.theme.fonts.body
                        color: root.Env.theme.text.secondary
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
