pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Quorla.UI

// The last section of the workspace settings: leaving and deleting the workspace, each row shown
// as its availability says and disabled while `busy`, and a progress row while an exit runs;
// nothing at all without a row. A press holds the alert it asks for (why the step cannot be
// taken, or its confirmation) and shows it in one modal dialog; any closing drops it. Only the
// confirming button starts `leaveAction` or `deleteAction`, not kept.
UIFormSection {
    id: root

    required property workspaceValue workspace
    required property workspaceLeaveAvailability leaveAvailability
    required property workspaceDeleteAvailability deleteAvailability
    property bool busy: false
    property bool exitInProgress: false
    property workspaceAsyncAction leaveAction
    property workspaceAsyncAction deleteAction

    // A workspaceExitConfirmation, or undefined for no alert.
    property var confirmation: undefined

    readonly property var exitRows: WorkspaceExitSectionRules.rows(root.leaveAvailability,
                                                               root.deleteAvailability,
                                                               root.exitInProgress)
    readonly property var texts: WorkspaceExitSectionRules.texts(Env.appLocale)
    // The alert of the held confirmation, built anew from it.
    readonly property var shownAlert: WorkspaceExitSectionRules.alert(root.confirmation,
                                                                      root.workspace,
                                                                      Env.appLocale)
    readonly property string leaveIdentifier: "app-shell-workspace-exit-leave"
    readonly property string deleteIdentifier: "app-shell-workspace-exit-delete"

    function confirm() {
        const confirms = root.shownAlert.confirms;
        alert.close();
        if (confirms === "leave") {
            root.leaveAction.start();
        } else if (confirms === "delete") {
            root.deleteAction.start();
        }
    }

    visible: root.exitRows.length > 0

    onConfirmationChanged: {
        if (root.confirmation !== undefined && !alert.opened) {
            alert.open();
        }
    }

    SettingsButtonRow {
        objectName: root.leaveIdentifier
        Layout.fillWidth: true
        visible: root.exitRows.indexOf("leave") >= 0
        showsSeparator: root.exitRows.indexOf("leave") < root.exitRows.length - 1
        text: root.texts.leave
        labelColor: Env.theme.status.error
        enabled: !root.busy
        onClicked: root.confirmation = WorkspaceExitSectionRules.leaveDecision(
                       root.leaveAvailability, Env.appLocale)
    }

    SettingsButtonRow {
        objectName: root.deleteIdentifier
        Layout.fillWidth: true
        visible: root.exitRows.indexOf("delete") >= 0
        showsSeparator: root.exitRows.indexOf("delete") < root.exitRows.length - 1
        text: root.texts["delete"]
        labelColor: Env.theme.status.error
        enabled: !root.busy
        onClicked: root.confirmation = WorkspaceExitSectionRules.deleteDecision(
                       root.deleteAvailability, Env.appLocale)
    }

    UIFormRow {
        objectName: "app-shell-workspace-exit-progress"
        Layout.fillWidth: true
        visible: root.exitRows.indexOf("progress") >= 0
        showsSeparator: false
        contentImplicitWidth: spinner.implicitWidth
        contentImplicitHeight: spinner.implicitHeight

        TintedBusyIndicator {
            id: spinner

            anchors.centerIn: parent
            color: Env.theme.text.secondary
        }
    }

    Dialog {
        id: alert

        parent: T.Overlay.overlay
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        anchors.centerIn: parent
        width: Math.min(420, parent ? parent.width - 2 * root.Env.theme.spacing.large : 420)
        // The heading, which names the dialog.
        title: root.shownAlert.title !== undefined ? root.shownAlert.title : ""
        header: null
        contentWidth: alert.availableWidth
        onClosed: root.confirmation = undefined

        background: Rectangle {
            color: root.Env.theme.surface["default"]
            radius: root.Env.theme.radius.surface
        }

        contentItem: ColumnLayout {
            spacing: root.Env.theme.spacing.small

            Text {
                objectName: "app-shell-workspace-exit-alert-title"
                Layout.fillWidth: true
                text: alert.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.title
                color: root.Env.theme.text.primary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            Text {
                objectName: "app-shell-workspace-exit-alert-message"
                Layout.fillWidth: true
                visible: root.shownAlert.message !== undefined && root.shownAlert.message !== null
                text: visible ? root.shownAlert.message : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.body
                color: root.Env.theme.text.primary
            }

            // The buttons in the alert's order, one above the other.
            Repeater {
                model: root.shownAlert.buttons !== undefined ? root.shownAlert.buttons : []

                UITextButton {
                    id: button

                    required property var modelData

                    objectName: button.modelData.destructive
                                ? "app-shell-workspace-exit-alert-confirm"
                                : "app-shell-workspace-exit-alert-cancel"
                    Layout.fillWidth: true
                    text: button.modelData.label
                    font: root.Env.theme.fonts.body
                    Accessible.name: button.text
                    onClicked: button.modelData.destructive ? root.confirm() : alert.close()

                    contentItem: Text {
                        text: button.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font: button.font
                        color: button.modelData.destructive ? root.Env.theme.status.error
                                                            : button.palette.buttonText
                    }
                }
            }
        }
    }
}
