import QtQuick
import Quorla.UI
import Quorla.App

// Without the bound pragma: the screens make their profile pages from these components in their
// own context.
// The workspace flows over their host: the state view until the host's store exists, then the
// join screen for an invitation, the new-workspace screen, or the settings of the current
// workspace (the `settings` component, over the host), and while a leave runs a progress
// indicator under the settings' title. The host's tasks run while this is shown.
Item {
    id: content

    required property RootWorkspaceHost host
    // The settings screen's view, made over `host`; none shows nothing there.
    property Component settings: null

    Component.onCompleted: content.host.appear()
    Component.onDestruction: content.host.disappear()

    Binding {
        target: content.host
        property: "locale"
        value: content.Env.appLocale
    }

    Loader {
        anchors.fill: parent
        active: content.host.content === "state"
        sourceComponent: AppStateView {
            objectName: content.host.stateIdentifier
            variant: content.host.stateVariant
            title: content.host.stateTitle
            message: content.host.stateMessage
        }
    }

    Loader {
        anchors.fill: parent
        active: content.host.content === "new" && content.host.newWorkspace !== null
        sourceComponent: NewWorkspaceScreen {
            readonly property NewWorkspaceStoreBinding binding: content.host.newWorkspace

            name: binding.name
            hasPersonalWorkspace: content.host.hasPersonalWorkspace
            busy: content.host.busy
            imageSelectionInProgress: binding.imageSelectionInProgress
            nameError: binding.nameError
            nameValidationRevision: binding.nameValidationRevision
            hasProfileError: binding.hasProfileError
            profileValidationRevision: binding.profileValidationRevision
            displayName: binding.displayName
            currentAvatar: content.host.currentAvatar
            draftImageData: binding.draftImageData
            createAction: content.host.createAction
            personalAction: content.host.personalAction
            profile: embeddedProfile
            onClose: content.host.close()
            onNameWritten: text => binding.writeName(text)
        }
    }

    Loader {
        anchors.fill: parent
        active: content.host.content === "join" && content.host.join !== null
        sourceComponent: InvitationJoinScreen {
            readonly property InvitationJoinStoreBinding binding: content.host.join

            state: binding.state
            inviterAvatar: content.host.inviterAvatar
            displayName: binding.displayName
            currentAvatar: content.host.currentAvatar
            draftImageData: binding.draftImageData
            busy: content.host.busy
            imageSelectionInProgress: binding.imageSelectionInProgress
            hasProfileError: binding.hasProfileError
            profileValidationRevision: binding.profileValidationRevision
            joinAction: content.host.joinAction
            profile: embeddedProfile
            onClose: content.host.close()
            onRetry: content.host.retryInvitationPreview()
        }
    }

    Loader {
        anchors.fill: parent
        active: content.host.content === "settings" && content.settings !== null
        sourceComponent: content.settings
    }

    Loader {
        anchors.fill: parent
        active: content.host.content === "exitProgress"
        sourceComponent: Item {
            objectName: "app-shell-workspace-settings-exit-progress"

            Text {
                anchors.top: parent.top
                anchors.topMargin: content.Env.theme.spacing.large
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, parent.width - 2 * content.Env.theme.spacing.large)
                text: content.host.stateTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: content.Env.theme.fonts.title
                color: content.Env.theme.text.primary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            TintedBusyIndicator {
                anchors.centerIn: parent
                running: true
            }
        }
    }

    // The profile page of the creation and join screens, whose own submit saves it.
    Component {
        id: embeddedProfile

        WorkspaceProfileEditor {
            readonly property WorkspaceProfileStoreBinding binding: content.host.profile

            displayName: binding.displayName
            imageSelectionInProgress: binding.imageSelectionInProgress
            avatar: binding.avatar
            imageSelected: binding.imageSelected
            emoji: binding.emoji
            emojiCandidates: binding.emojiCandidates
            currentAvatar: content.host.currentAvatar
            busy: binding.busy
            fieldsDisabled: content.host.profileFieldsDisabled
            saveDisabled: binding.saveDisabled
            imageDisabled: content.host.profileImageDisabled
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
