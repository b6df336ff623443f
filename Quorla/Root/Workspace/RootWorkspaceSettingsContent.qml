import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI
import Quorla.App

// Without the bound pragma: the settings screen makes its host views from these components in
// its own context.
// The current workspace's settings over its host: the screen with the background image row, the
// notification settings and the exit section placed from their own hosts, the settings' own
// profile editor; the invitation-profile sheet while the store asks for it, then the share sheet
// of the created invitation.
Item {
    id: content

    required property RootWorkspaceHost host
    readonly property RootWorkspaceSettings settings: content.host.makeSettings(content)

    objectName: "app-shell-workspace-settings-content"

    WorkspaceSettingsScreen {
        anchors.fill: parent
        workspaceId: content.settings.workspaceId
        storageUsage: content.settings.storageUsage
        name: content.settings.name
        compressAttachmentImages: content.settings.compressAttachmentImages
        members: content.settings.members
        personal: content.settings.personal
        canInvite: content.settings.canInvite
        canRename: content.settings.canRename
        renameDisabled: content.settings.renameDisabled
        busy: content.settings.busy
        nameError: content.settings.nameError
        pendingMembers: content.settings.pendingMembers
        pendingMembersWorkspaceName: content.settings.pendingMembersWorkspaceName
        hasProfileError: content.settings.hasProfileError
        profileValidationRevision: content.settings.profileValidationRevision
        profileSaveRevision: content.settings.profileSaveRevision
        actions: content.settings.actions
        backgroundImage: backgroundImageView
        notificationSettings: notificationSettingsView
        exitActions: content.settings.hasExitSection ? exitView : null
        exitInProgress: content.settings.exitInProgress
        profile: profileView
        onNameWritten: text => content.settings.writeName(text)
        onCompressAttachmentImagesWritten: compress => content.settings.writeCompression(compress)
        onProfileDismiss: content.settings.profileDismissed()
        onNavigate: route => content.settings.navigate(route)
    }

    Component {
        id: backgroundImageView

        Item {
            id: background

            readonly property RootWorkspaceBackgroundImageHost rowHost:
                content.settings.makeBackgroundImageHost(background)

            implicitWidth: row.implicitWidth
            implicitHeight: row.implicitHeight

            RootWorkspaceBackgroundImageRow {
                id: row

                width: background.width
                host: background.rowHost
            }
        }
    }

    Component {
        id: notificationSettingsView

        Item {
            id: notifications

            readonly property RootWorkspaceNotificationSettingsHost settingsHost:
                content.settings.makeNotificationSettingsHost(notifications)

            RootWorkspaceNotificationSettings {
                anchors.fill: parent
                host: notifications.settingsHost
            }
        }
    }

    Component {
        id: exitView

        WorkspaceExitSection {
            workspace: content.settings.exitWorkspace
            leaveAvailability: content.settings.leaveAvailability
            deleteAvailability: content.settings.deleteAvailability
            busy: content.settings.busy
            exitInProgress: content.settings.exitInProgress
            leaveAction: content.settings.leaveAction
            deleteAction: content.settings.deleteAction
        }
    }

    // The settings' own profile, saved by its own button.
    Component {
        id: profileView

        RootWorkspaceProfileEditor {
            host: content.host
        }
    }

    UISheet {
        id: invitationProfileSheet

        title: invitationProfileContent.item !== null
               ? invitationProfileContent.item.navigationTitle : ""

        // Follows the store once its change is complete: a cancel changes several of its values,
        // and closing runs the dismissal, which changes them again.
        function follow() {
            const presented = content.settings.invitationProfilePresented;
            if (presented && !opened && !visible) {
                open();
            } else if (!presented && visible) {
                close();
            }
        }

        objectName: "app-shell-workspace-invitation-profile-sheet"
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Component.onCompleted: follow()
        onClosed: {
            if (content.settings.invitationProfilePresented) {
                content.settings.invitationProfileClosed();
            }
            content.settings.invitationProfileDismissed();
        }

        Connections {
            target: content.settings

            function onChanged() {
                Qt.callLater(invitationProfileSheet.follow);
            }
        }

        SheetHeaderHost {
            anchors.fill: parent

            Loader {
                id: invitationProfileContent

                anchors.fill: parent
                active: invitationProfileSheet.visible && content.host.profile !== null
                sourceComponent: RootWorkspaceProfileEditor {
                    host: content.host
                    invitation: content.settings.invitationProfile
                    actions: content.settings.invitationProfileActions
                }
            }

            SheetRootCloseButton {
                isRoot: true
                identifier: "app-shell-workspace-profile-close"
                onTriggered: content.settings.cancelInvitationProfile()
            }
        }
    }

    WorkspaceInvitationSharePresenter {
        item: content.settings.invitation
        source: content.Env.activityShareAnchor
        onItemWritten: item => {
                           if (item === null) {
                               content.settings.closeInvitation();
                           }
                       }
    }
}
