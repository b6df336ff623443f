import QtQuick
import Quorla.UI
import Quorla.App

// The member profile editor over a workspace host's store, with its own save: the settings'
// profile, or with an `invitation` the invitation-profile sheet's.
WorkspaceProfileEditor {
    id: editor

    required property RootWorkspaceHost host
    readonly property WorkspaceProfileStoreBinding binding: editor.host.profile

    displayName: editor.binding.displayName
    imageSelectionInProgress: editor.binding.imageSelectionInProgress
    avatar: editor.binding.avatar
    imageSelected: editor.binding.imageSelected
    emoji: editor.binding.emoji
    emojiCandidates: editor.binding.emojiCandidates
    currentAvatar: editor.host.currentAvatar
    busy: editor.binding.busy
    fieldsDisabled: editor.host.profileFieldsDisabled
    saveDisabled: editor.binding.saveDisabled
    imageDisabled: editor.host.profileImageDisabled
    displayNameError: editor.binding.displayNameError
    actions: editor.binding.actions
    showSave: true
    draftImageData: editor.binding.draftImageData
    onDisplayNameWritten: text => editor.binding.writeDisplayName(text)
    onImageSelectionInProgressWritten: inProgress => editor.binding.writeImageSelectionInProgress(
                                           inProgress)
}
