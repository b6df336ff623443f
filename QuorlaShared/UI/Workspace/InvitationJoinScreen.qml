import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The sheet's screen for an invitation link: the preview's state (loading, failed with a retry,
// unavailable with its reason) or, when ready, the workspace, the inviter, the profile row and
// the Join button. The host's `profile` page is pushed in the screen's own stack, made anew at
// each push, while the model's `profilePresented` holds: a standing profile error pushes it, also
// at the first display, and so does each new profile validation while the error stands. The close
// button works in every state. Every value is the host's.
Item {
    id: root

    property invitationPreviewState state
    // A taskListAvatar, or undefined.
    property var inviterAvatar: undefined
    property string displayName: ""
    property var currentAvatar: undefined
    property var draftImageData: undefined
    property bool busy: false
    property bool imageSelectionInProgress: false
    property bool hasProfileError: false
    property real profileValidationRevision: 0
    property workspaceAsyncAction joinAction
    required property Component profile

    signal close
    signal retry

    readonly property NewWorkspaceScreenModel screenModel: screenModel
    readonly property var content: InvitationJoinRules.content(root.state, Env.appLocale)

    function syncProfilePage() {
        // Not before the stack holds its root: the page would go under it.
        if (stack === null || stack.depth === 0) {
            return;
        }
        const onProfile = stack.depth > 1;
        if (screenModel.profilePresented && !onProfile) {
            stack.push(profilePage);
        } else if (!screenModel.profilePresented && onProfile) {
            stack.pop(null);
        }
    }

    // The state view carries the identifier while it shows, the screen's container otherwise.
    objectName: root.content.variant === "form" ? Identifiers.appShell.newWorkspaceJoinScreen : ""
    Accessible.role: Accessible.Grouping
    Accessible.name: root.content.title
    Env.tint: Env.theme.accent.default

    // The profile page's state as on the new-workspace sheet, without a name field.
    NewWorkspaceScreenModel {
        id: screenModel

        hasProfileError: root.hasProfileError
        profileValidationRevision: root.profileValidationRevision

        onProfilePresentedChanged: root.syncProfilePage()
    }

    Rectangle {
        anchors.fill: parent
        color: Env.theme.surface.canvas
    }

    StackView {
        id: stack

        anchors.fill: parent
        initialItem: rootPage

        Component.onCompleted: root.syncProfilePage()
    }

    Component {
        id: rootPage

        Item {
            NewWorkspacePageTitle {
                id: title

                text: root.content.title
            }

            SheetRootCloseButton {
                isRoot: true
                identifier: Identifiers.appShell.newWorkspaceClose
                onTriggered: root.close()
            }

            WorkspaceFormStyle {
                anchors.fill: parent
                anchors.topMargin: title.y + title.height
                anchors.bottomMargin: joinInset.visible ? joinInset.height : 0
                visible: root.content.variant === "form"

                UIFormSection {
                    UIFormRow {
                        Layout.fillWidth: true
                        showsSeparator: false

                        ColumnLayout {
                            width: parent.width
                            spacing: Env.theme.spacing.large

                            Text {
                                objectName: Identifiers.appShell.invitationWorkspaceName
                                Layout.fillWidth: true
                                Layout.topMargin: Env.theme.spacing.small
                                text: root.content.workspaceName
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignLeft
                                font: Env.theme.fonts.title
                                color: Env.theme.text.primary
                            }

                            RowLayout {
                                Layout.fillWidth: true
                                Layout.bottomMargin: Env.theme.spacing.small
                                spacing: Env.theme.spacing.medium

                                Loader {
                                    active: root.inviterAvatar !== undefined
                                            && root.inviterAvatar !== null
                                    visible: active
                                    sourceComponent: WorkspaceMembershipAvatarView {
                                        avatar: root.inviterAvatar
                                        size: AvatarSize.Medium
                                        accessibilityIdentifier:
                                            Identifiers.appShell.invitationOwnerAvatar
                                    }
                                }

                                Text {
                                    objectName: Identifiers.appShell.invitationOwner
                                    Layout.fillWidth: true
                                    text: root.content.invitedBy
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignLeft
                                    font: Env.theme.fonts.body
                                    color: Env.theme.text.secondary
                                }
                            }
                        }
                    }
                }

                UIFormSection {
                    header: root.content.profileHeading

                    WorkspaceProfileRow {
                        Layout.fillWidth: true
                        displayName: root.displayName
                        avatar: root.currentAvatar
                        draftImageData: root.draftImageData
                        onEdit: screenModel.profilePresented = true
                    }
                }
            }

            AppStateView {
                objectName: root.content.variant !== "form"
                            ? Identifiers.appShell.newWorkspaceJoinScreen : ""
                anchors.fill: parent
                anchors.topMargin: title.y + title.height
                visible: root.content.variant !== "form"
                variant: root.content.variant === "form" ? "empty" : root.content.variant
                title: root.content.title
                message: root.content.message
                primaryAction: root.content.retryLabel.length > 0
                               ? {
                                     "label": root.content.retryLabel,
                                     "disabled": false
                                 }
                               : null
                onPrimaryTriggered: root.retry()
            }

            Rectangle {
                id: joinInset

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: root.content.variant === "form"
                height: joinButton.implicitHeight + 2 * Env.theme.spacing.large
                color: Env.theme.surface.canvas

                UIProminentButton {
                    id: joinButton

                    objectName: Identifiers.appShell.newWorkspaceJoin
                    anchors.fill: parent
                    anchors.margins: Env.theme.spacing.large
                    text: root.content.joinLabel
                    enabled: !root.busy && !root.imageSelectionInProgress

                    contentItem: Item {
                        implicitWidth: joinRow.implicitWidth
                        implicitHeight: Math.max(joinRow.implicitHeight,
                                                 UIMetrics.minimumInteractiveSize
                                                 - joinButton.topPadding
                                                 - joinButton.bottomPadding)

                        RowLayout {
                            id: joinRow

                            anchors.centerIn: parent
                            spacing: Env.theme.spacing.small

                            UIStandaloneButtonLabel {
                                text: joinButton.text
                                color: joinButton.labelColor
                            }

                            TintedBusyIndicator {
                                objectName: Identifiers.appShell.newWorkspaceJoin + "-progress"
                                visible: root.busy
                                color: joinButton.labelColor
                            }
                        }
                    }

                    onClicked: root.joinAction.start()
                }
            }
        }
    }

    Component {
        id: profilePage

        SheetPushedScreen {
            depth: 1

            IconOnlyNavigationBackButton {
                anchors.fill: parent
                onTriggered: screenModel.profilePresented = false

                Loader {
                    anchors.fill: parent
                    sourceComponent: root.profile
                }
            }
        }
    }
}
