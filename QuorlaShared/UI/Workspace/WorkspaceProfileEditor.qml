import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI
import Quorla.UIKitText

// The form in which the member edits the profile others see in one workspace: the avatar and the
// display name, or, with an `invitation` (a workspaceInvitationProfileConfiguration), what is
// still missing before inviting, ending in the "Set up and invite" button. Every value is the
// host's and every action goes out through `actions`; `displayName` and
// `imageSelectionInProgress` are two-way (written back through their signals). `photoPicker` is
// the picker's Component (UIPhotoPicker by default): `presented` in, `presentedWritten` and
// `selectedPhotoWritten` out.
Item {
    id: root

    required property string displayName
    required property bool imageSelectionInProgress
    required property membershipAvatar avatar
    required property bool imageSelected
    required property string emoji
    required property var emojiCandidates
    // A taskListAvatar, or undefined.
    property var currentAvatar: undefined
    property bool busy: false
    property bool fieldsDisabled: false
    property bool saveDisabled: false
    property bool imageDisabled: false
    // A text, or undefined for no message.
    property var displayNameError: undefined
    required property workspaceProfileActions actions
    property bool showSave: false
    // Picked picture bytes not yet saved, or undefined.
    property var draftImageData: undefined
    property var invitation: undefined
    property Component photoPicker: defaultPhotoPicker

    signal displayNameWritten(string text)
    signal imageSelectionInProgressWritten(bool inProgress)

    readonly property WorkspaceProfileEditorModel editorModel: editorModel
    readonly property var texts: WorkspaceProfileViewRules.texts(Env.appLocale)
    readonly property var layout: WorkspaceProfileViewRules.layout(root.invitation, root.showSave)
    readonly property string navigationTitle: root.texts[root.layout.title]
    readonly property bool nameRequired: root.layout.nameSection
    readonly property bool hasHeaderDescription: root.layout.headerDescription
    readonly property bool controlsDisabled: root.busy || root.imageSelectionInProgress
                                             || root.fieldsDisabled

    Accessible.role: Accessible.Grouping
    Accessible.name: root.navigationTitle

    WorkspaceProfileEditorModel {
        id: editorModel

        actions: root.actions
        scenePhase: root.Env.scenePhase
        shown: shownProbe.shown

        onImageSelectionInProgressWritten: inProgress => root.imageSelectionInProgressWritten(
                                                inProgress)
    }

    ShownInWindow {
        id: shownProbe
    }

    UIPresentationAnchor {
        id: invitationButtonAnchor
    }

    Component {
        id: defaultPhotoPicker

        UIPhotoPicker {}
    }

    Loader {
        id: pickerLoader

        sourceComponent: root.photoPicker
    }

    Binding {
        target: pickerLoader.item
        when: pickerLoader.item !== null
        property: "presented"
        value: editorModel.pickerPresented
    }

    Connections {
        target: pickerLoader.item

        function onPresentedWritten(presented) {
            editorModel.pickerPresented = presented;
        }
        function onSelectedPhotoWritten(item) {
            editorModel.selectedPhoto = item;
        }
    }

    Component {
        id: saveButton

        UIIconButton {
            objectName: Identifiers.appShell.workspaceProfileSave
            symbol: "checkmark"
            tint: root.Env.theme.accent.default
            text: root.texts.saveProfile
            enabled: !root.saveDisabled && !root.imageSelectionInProgress
            onClicked: editorModel.save()
        }
    }

    SheetHeaderOrToolbarItem {
        itemId: "save"
        order: 2
        placement: WindowToolbar.PrimaryAction
        delegate: root.layout.toolbarSave ? saveButton : null
    }

    Text {
        id: heading

        x: Env.theme.spacing.large
        y: Env.theme.spacing.medium
        width: parent.width - 2 * Env.theme.spacing.large
        // Clear of a sheet header's items at both ends.
        leftPadding: UIMetrics.minimumInteractiveSize
        rightPadding: UIMetrics.minimumInteractiveSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        height: Math.max(implicitHeight, UIMetrics.minimumInteractiveSize)
        text: root.navigationTitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Env.theme.fonts.title
        color: Env.theme.text.primary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    WorkspaceFormStyle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: heading.bottom
        anchors.bottom: bottomInset.active ? bottomInset.top : parent.bottom

        UIFormSection {
            visible: root.layout.header !== ""

            UIFormRow {
                Layout.fillWidth: true
                showsSeparator: false

                Column {
                    width: parent.width
                    spacing: Env.theme.spacing.medium

                    Text {
                        objectName: Identifiers.appShell.workspaceInvitationProfileTitle
                        width: parent.width
                        text: root.layout.header !== "" ? root.texts[root.layout.header] : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        font: Env.theme.fonts.title
                        color: Env.theme.text.primary
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }

                    WorkspaceProfileDescription {
                        width: parent.width
                        visible: root.hasHeaderDescription
                        text: root.texts.invitationProfileDescription
                    }
                }
            }
        }

        UIFormSection {
            visible: root.layout.nameSection
            header: root.texts.nameLabel

            WorkspaceNameField {
                Layout.fillWidth: true
                showsSeparator: false
                text: root.nameRequired ? root.invitation.nameText : ""
                busy: root.busy
                error: root.nameRequired ? root.invitation.nameError : undefined
                submission: editorModel.workspaceNameSubmission

                onTextWritten: text => {
                    if (root.nameRequired) {
                        root.invitation.writeName(text);
                    }
                }
            }
        }

        UIFormSection {
            visible: root.layout.profileHeadingSection
            header: root.texts.profileHeading

            UIFormRow {
                Layout.fillWidth: true
                showsSeparator: false

                WorkspaceProfileDescription {
                    width: parent.width
                    text: root.texts.invitationProfileDescription
                }
            }
        }

        UIFormSection {
            visible: root.layout.profileSections

            UIFormRow {
                Layout.fillWidth: true
                showsSeparator: false

                WorkspaceProfileAvatarControls {
                    width: parent.width
                    currentAvatar: root.currentAvatar
                    draftImageData: root.draftImageData
                    avatar: root.avatar
                    imageSelected: root.imageSelected
                    emoji: root.emoji
                    emojiCandidates: root.emojiCandidates
                    emojiButtonSize: WorkspaceProfileViewRules.emojiButtonSize(
                                         displayNameInput.lineHeight)
                    disabled: root.controlsDisabled
                    imageDisabled: root.imageDisabled

                    onEmojiAvatarChosen: editorModel.emojiAvatar()
                    onSelectEmoji: emoji => editorModel.selectEmoji(emoji)
                    onPickImage: editorModel.pickImage()
                }
            }
        }

        // The avatar section's footer.
        Text {
            Layout.fillWidth: true
            Layout.topMargin: -Env.theme.spacing.small
            Layout.leftMargin: Env.theme.spacing.large
            Layout.rightMargin: Env.theme.spacing.large
            visible: root.layout.profileSections && root.imageSelected
            text: root.texts.imagePrivacy
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Env.theme.fonts.meta
            color: Env.theme.text.secondary
        }

        UIFormSection {
            visible: root.layout.profileSections

            UIFormRow {
                Layout.fillWidth: true
                showsSeparator: false

                ColumnLayout {
                    width: parent.width
                    spacing: Env.theme.spacing.small

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Env.theme.spacing.small

                        UIKitTextField {
                            id: displayNameInput

                            Layout.fillWidth: true
                            text: root.displayName
                            configuration: WorkspaceProfileViewRules.displayNameConfiguration(
                                               root.Env.appLocale,
                                               !root.fieldsDisabled && !root.busy,
                                               root.Env.theme)

                            onTextCommitted: text => root.displayNameWritten(text)
                        }

                        Text {
                            objectName: Identifiers.appShell.workspaceProfileDisplayName
                                        + "-counter"
                            Layout.alignment: Qt.AlignVCenter
                            text: WorkspaceProfileViewRules.displayNameCounterText(
                                      root.displayName)
                            textFormat: Text.PlainText
                            font: Env.theme.fonts.meta
                            color: Env.theme.text.secondary
                        }
                    }

                    InputValidationMessage {
                        objectName: Identifiers.appShell.workspaceProfileDisplayName + "-error"
                        Layout.fillWidth: true
                        visible: root.displayNameError !== undefined
                                 && root.displayNameError !== null
                        message: visible ? String(root.displayNameError) : ""
                    }
                }
            }
        }
    }

    // Made only with an invitation: it shares its identifier with the toolbar save.
    Loader {
        id: bottomInset

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: root.layout.invitationButton
        visible: active
        sourceComponent: Rectangle {
            implicitHeight: invitationButton.implicitHeight + Env.theme.spacing.large
                            + Env.theme.spacing.xlarge
            color: Env.theme.surface.canvas

            UIProminentButton {
                id: invitationButton

                objectName: Identifiers.appShell.workspaceProfileSave
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.leftMargin: Env.theme.spacing.twoXlarge
                anchors.rightMargin: Env.theme.spacing.twoXlarge
                anchors.topMargin: Env.theme.spacing.large
                text: root.texts.invitationProfileSubmit
                enabled: !root.busy && !root.imageSelectionInProgress
                         && !root.invitation.submitDisabled

                contentItem: Item {
                    implicitWidth: label.implicitWidth
                    implicitHeight: Math.max(label.implicitHeight,
                                             UIMetrics.minimumInteractiveSize
                                             - invitationButton.topPadding
                                             - invitationButton.bottomPadding)

                    UIStandaloneButtonLabel {
                        id: label

                        anchors.fill: parent
                        text: invitationButton.text
                        color: invitationButton.labelColor
                        opacity: root.busy ? 0 : 1
                    }

                    TintedBusyIndicator {
                        anchors.centerIn: parent
                        visible: root.busy
                        color: invitationButton.labelColor
                    }
                }

                UIPresentationAnchorView {
                    anchor: invitationButtonAnchor
                }

                onClicked: {
                    if (root.Env.activityShareAnchor) {
                        root.Env.activityShareAnchor.captureFrom(invitationButtonAnchor);
                    }
                    editorModel.submitInvitation(root.nameRequired);
                }
            }
        }
    }
}
