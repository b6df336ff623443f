import QtQuick
import Quorla.UI
import Quorla.App

// Without the bound pragma: the screens make their profile pages from these components in their
// own context.
// The workspace flows over their host: the state view until the host's store exists, then the
// join screen for an invitation, the new-workspace screen, or the settings of the current
// workspace (the `settings` component, over the host), and while a leave runs a progress
// indicator under the settings' title. The host's tasks run while this is shown. Its id is not
// `content`: the join screen has a property of that name, which would hide it there.
Item {
    id: workspaceContent

    required property RootWorkspaceHost host
    // The settings screen's view, made over `host`; none shows nothing there.
    property Component settings: null
    // In a sheet: the state view carries the sheet's close button, as the screens do.
    property bool closable: false

    Component.onCompleted: workspaceContent.host.appear()
    Component.onDestruction: workspaceContent.host.disappear()

    Binding {
        target: workspaceContent.host
        property: "locale"
        value: workspaceContent.Env.appLocale
    }

    Loader {
        anchors.fill: parent
        active: workspaceContent.host.content === "state"
        sourceComponent: AppStateView {
            objectName: workspaceContent.host.stateIdentifier
            variant: workspaceContent.host.stateVariant
            title: workspaceContent.host.stateTitle
            message: workspaceContent.host.stateMessage

            Loader {
                active: workspaceContent.closable
                sourceComponent: SheetRootCloseButton {
                    isRoot: true
                    identifier: Identifiers.appShell.newWorkspaceClose
                    onTriggered: workspaceContent.host.close()
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: workspaceContent.host.content === "new"
                && workspaceContent.host.newWorkspace !== null
        sourceComponent: NewWorkspaceScreen {
            readonly property NewWorkspaceStoreBinding binding: workspaceContent.host.newWorkspace

            name: binding.name
            hasPersonalWorkspace: workspaceContent.host.hasPersonalWorkspace
            busy: workspaceContent.host.busy
            imageSelectionInProgress: binding.imageSelectionInProgress
            nameError: binding.nameError
            nameValidationRevision: binding.nameValidationRevision
            hasProfileError: binding.hasProfileError
            profileValidationRevision: binding.profileValidationRevision
            displayName: binding.displayName
            currentAvatar: workspaceContent.host.currentAvatar
            draftImageData: binding.draftImageData
            createAction: workspaceContent.host.createAction
            personalAction: workspaceContent.host.personalAction
            profile: embeddedProfile
            onClose: workspaceContent.host.close()
            onNameWritten: text => binding.writeName(text)
        }
    }

    Loader {
        anchors.fill: parent
        active: workspaceContent.host.content === "join" && workspaceContent.host.join !== null
        sourceComponent: InvitationJoinScreen {
            readonly property InvitationJoinStoreBinding binding: workspaceContent.host.join

            state: binding.state
            inviterAvatar: workspaceContent.host.inviterAvatar
            displayName: binding.displayName
            currentAvatar: workspaceContent.host.currentAvatar
            draftImageData: binding.draftImageData
            busy: workspaceContent.host.busy
            imageSelectionInProgress: binding.imageSelectionInProgress
            hasProfileError: binding.hasProfileError
            profileValidationRevision: binding.profileValidationRevision
            joinAction: workspaceContent.host.joinAction
            profile: embeddedProfile
            onClose: workspaceContent.host.close()
            onRetry: workspaceContent.host.retryInvitationPreview()
        }
    }

    Loader {
        anchors.fill: parent
        active: workspaceContent.host.content === "settings"
                && workspaceContent.settings !== null
        sourceComponent: workspaceContent.settings
    }

    Loader {
        anchors.fill: parent
        active: workspaceContent.host.content === "exitProgress"
        sourceComponent: Item {
            objectName: "app-shell-workspace-settings-exit-progress"

            Text {
                anchors.top: parent.top
                anchors.topMargin: workspaceContent.Env.theme.spacing.large
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth,
                                parent.width - 2 * workspaceContent.Env.theme.spacing.large)
                text: workspaceContent.host.stateTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: workspaceContent.Env.theme.fonts.title
                color: workspaceContent.Env.theme.text.primary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            TintedBusyIndicator {
                anchors.centerIn: parent
                color: workspaceContent.Env.theme.text.secondary
            }
        }
    }

    // The profile page of the creation and join screens, whose own submit saves it.
    Component {
        id: embeddedProfile

        WorkspaceProfileEditor {
            readonly property WorkspaceProfileStoreBinding binding: workspaceContent.host.profile

            displayName: binding.displayName
            imageSelectionInProgress: binding.imageSelectionInProgress
            avatar: binding.avatar
            imageSelected: binding.imageSelected
            emoji: binding.emoji
            emojiCandidates: binding.emojiCandidates
            currentAvatar: workspaceContent.host.currentAvatar
            busy: binding.busy
            fieldsDisabled: workspaceContent.host.profileFieldsDisabled
            saveDisabled: binding.saveDisabled
            imageDisabled: workspaceContent.host.profileImageDisabled
            displayNameError: binding.displayNameError
            actions: binding.actions
            showSave: false
            draftImageData: binding.draftImageData
            onDisplayNameWritten: text => binding.writeDisplayName(text)
            onImageSelectionInProgressWritten: inProgress => binding.writeImageSelectionInProgress(
                                                   inProgress)
        }
    }
}
