import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// Without the bound pragma: the host's views are Loaders' components, made in the host's context.
// The settings page of one workspace, in one form: its name (editable when `canRename`), the
// members with the invitation row, the members waiting to join, the attachment settings, the
// user's own settings (profile, notifications, the host's background image row) and the host's
// `exitActions` last; the whole form is disabled while `exitInProgress`. The profile sheet holds
// the host's `profile`, made anew at each opening; it lies outside the form, so it stays usable.
// The notifications row pushes the host's `notificationSettings` on the screen's own stack, and
// the attachment row asks for the attachment manager's route through `navigate`. Every value is
// the host's: `name` and `compressAttachmentImages` are two-way (`nameWritten`,
// `compressAttachmentImagesWritten`); every hiding of the profile sheet is one `profileDismiss`.
Item {
    id: root

    required property string workspaceId
    property string storageUsage: ""
    required property string name
    property bool compressAttachmentImages: false
    // workspaceMemberRow values in display order.
    property var members: []
    property bool personal: false
    property bool canInvite: false
    property bool canRename: false
    property bool renameDisabled: false
    property bool busy: false
    // A text, or undefined for none.
    property var nameError: undefined
    // workspacePendingMemberRow values.
    property var pendingMembers: []
    // A text, or undefined to name the workspace by `name` in the joining instructions.
    property var pendingMembersWorkspaceName: undefined
    property bool hasProfileError: false
    property real profileValidationRevision: 0
    property real profileSaveRevision: 0
    property workspaceSettingsActions actions
    property Component backgroundImage: null
    property Component notificationSettings: null
    property Component exitActions: null
    property bool exitInProgress: false
    required property Component profile

    signal nameWritten(string text)
    signal compressAttachmentImagesWritten(bool compress)
    signal profileDismiss
    // A RouteValue.
    signal navigate(var route)

    readonly property WorkspaceSettingsScreenModel screenModel: screenModel
    readonly property var texts: WorkspaceSettingsRules.texts(Env.appLocale)
    readonly property string title: root.texts.settingsTitle

    function followProfile() {
        if (screenModel.profilePresented && !profileSheet.opened && !profileSheet.visible) {
            profileSheet.open();
        } else if (!screenModel.profilePresented && profileSheet.visible) {
            profileSheet.close();
        }
    }

    objectName: Identifiers.appShell.workspaceSettingsScreen
    Accessible.role: Accessible.Grouping
    Accessible.name: root.title
    Env.tint: Env.theme.accent.default

    Component.onCompleted: root.followProfile()

    WorkspaceSettingsScreenModel {
        id: screenModel

        hasProfileError: root.hasProfileError
        profileValidationRevision: root.profileValidationRevision
        profileSaveRevision: root.profileSaveRevision

        onProfilePresentedChanged: root.followProfile()
        onProfileDismissed: root.profileDismiss()
    }

    UIPresentationAnchor {
        id: invitationButtonAnchor
    }

    Rectangle {
        anchors.fill: parent
        color: Env.theme.surface.canvas
    }

    StackView {
        id: stack

        anchors.fill: parent
        initialItem: formPage
    }

    Component {
        id: formPage

        WorkspaceFormStyle {
            id: form

            objectName: "app-shell-workspace-settings"
            enabled: !root.exitInProgress

            ScreenHeading {
                Layout.fillWidth: true
                text: root.title
            }

            UIFormSection {
                header: root.texts.nameLabel

                Loader {
                    Layout.fillWidth: true
                    sourceComponent: root.canRename ? nameField : nameText
                }
            }

            WorkspaceSettingsMembersSection {
                flickable: form.flickable
                members: root.members
                personal: root.personal
                canInvite: root.canInvite
                busy: root.busy
                invitationAnchor: invitationButtonAnchor
                onRemoveRequested: member => screenModel.requestRemoval(member)
                onProfileEditRequested: screenModel.profilePresented = true
                onInvite: {
                    if (root.Env.activityShareAnchor) {
                        root.Env.activityShareAnchor.captureFrom(invitationButtonAnchor);
                    }
                    WorkspaceSettingsRules.invite(root.actions);
                }
            }

            WorkspaceSettingsPendingSection {
                flickable: form.flickable
                visible: root.pendingMembers.length > 0
                pendingMembers: root.pendingMembers
                workspaceName: root.pendingMembersWorkspaceName
                name: root.name
            }

            UIFormSection {
                header: root.texts.storageHeading

                UIFormRow {
                    Layout.fillWidth: true
                    contentImplicitHeight: compression.implicitHeight

                    UIToggle {
                        id: compression

                        objectName: Identifiers.iosOnly.workspaceImageCompression
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        leftPadding: 0
                        rightPadding: 0
                        text: root.texts.compressImages
                        checked: root.compressAttachmentImages
                        enabled: !root.busy && root.canRename
                        // The host's value comes back through the binding.
                        onToggled: {
                            root.compressAttachmentImagesWritten(compression.checked);
                            compression.checked = Qt.binding(() => root.compressAttachmentImages);
                        }
                    }
                }

                SettingsNavigationRow {
                    objectName: Identifiers.iosOnly.workspaceAttachmentManagement
                    Layout.fillWidth: true
                    showsSeparator: false
                    text: root.texts.manageAttachments
                    value: root.storageUsage
                    onClicked: root.navigate(WorkspaceSettingsRules.attachmentRoute(
                                                 root.workspaceId))
                }
            }

            WorkspaceSettingsPersonalSection {
                busy: root.busy
                backgroundImage: root.backgroundImage
                onEditProfile: screenModel.profilePresented = true
                onOpenNotifications: stack.push(notificationsPage)
            }

            // A view that renders nothing takes no place, not even the form's spacing.
            Loader {
                Layout.fillWidth: true
                active: root.exitActions !== null
                visible: item !== null && item.implicitHeight > 0
                sourceComponent: root.exitActions
            }
        }
    }

    Component {
        id: nameField

        WorkspaceNameField {
            showsSeparator: false
            text: root.name
            busy: root.busy
            error: root.nameError
            commitAction: WorkspaceSettingsRules.nameAction(root.actions, root.renameDisabled)
            submission: screenModel.nameSubmission
            onTextWritten: text => root.nameWritten(text)
        }
    }

    Component {
        id: nameText

        UIFormRow {
            showsSeparator: false
            contentImplicitHeight: plainName.implicitHeight

            Text {
                id: plainName

                objectName: Identifiers.appShell.workspaceName
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                text: root.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                font: root.Env.theme.fonts.body
                color: root.Env.theme.text.primary
            }
        }
    }

    Component {
        id: notificationsPage

        IconOnlyNavigationBackButton {
            onTriggered: stack.pop()

            Loader {
                anchors.fill: parent
                sourceComponent: root.notificationSettings
            }
        }
    }

    UISheet {
        id: profileSheet

        title: profileContent.item !== null && profileContent.item.navigationTitle !== undefined
               ? profileContent.item.navigationTitle : ""
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: screenModel.profilePresented = false

        SheetHeaderHost {
            anchors.fill: parent

            Loader {
                id: profileContent

                anchors.fill: parent
                active: profileSheet.visible
                sourceComponent: root.profile
            }

            SheetRootCloseButton {
                isRoot: true
                identifier: Identifiers.appShell.workspaceProfileClose
                onTriggered: screenModel.profilePresented = false
            }
        }
    }

    // One confirmation for whichever member was asked for last.
    TaskDetailConfirmationDialog {
        asked: screenModel.removalPresented && screenModel.memberToRemove !== undefined
        titleText: root.texts.removeMember
        message: WorkspaceSettingsRules.removalMessage(screenModel.memberToRemove, root.Env.appLocale)
        cancelText: root.texts.removeCancel
        confirmText: root.texts.removeMember
        identifier: Identifiers.iosOnly.workspaceMemberRemoveBase
        cancelIdentifier: Identifiers.iosOnly.workspaceMemberRemoveBase + "-cancel"
        confirmIdentifier: Identifiers.appShell.workspaceMemberRemoveConfirm
        onCancel: screenModel.dismissRemoval()
        onDismissed: screenModel.dismissRemoval()
        onConfirm: screenModel.confirmRemoval(root.actions)
    }
}
