import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// The sheet in which the user starts a workspace: a stack of its own holding the choice page
// (create a shared workspace, or start personal use without one), the create page (the name and
// the profile row) and, above it, the host's `profile` page, made anew at each push. With the
// create `initialStep` the create page is the root and carries the close button. The profile
// page follows the model's `profilePresented`; going back writes it false. Every value is the
// host's; `name` is two-way (`nameWritten`).
Item {
    id: root

    required property string name
    property bool hasPersonalWorkspace: false
    property bool busy: false
    property bool imageSelectionInProgress: false
    // A text, or undefined for none.
    property var nameError: undefined
    property real nameValidationRevision: 0
    // Undefined for the choice page first, or NewWorkspaceScreenModel.Create.
    property var initialStep: undefined
    property bool hasProfileError: false
    property real profileValidationRevision: 0
    property string displayName: ""
    // A taskListAvatar, or undefined.
    property var currentAvatar: undefined
    property var draftImageData: undefined
    property workspaceAsyncAction createAction
    property workspaceAsyncAction personalAction
    required property Component profile

    signal close
    signal nameWritten(string text)

    readonly property NewWorkspaceScreenModel screenModel: screenModel
    readonly property var texts: screenModel.texts(Env.appLocale)
    readonly property bool createDisabled: root.busy || root.imageSelectionInProgress

    function syncProfilePage() {
        const top = stack.currentItem;
        const onProfile = top !== null && top.isProfilePage === true;
        const createShown = stack.find(item => item.isCreatePage === true) !== null;
        if (screenModel.profilePresented && createShown && !onProfile) {
            stack.push(profilePage);
        } else if (!screenModel.profilePresented && onProfile) {
            stack.pop();
        }
    }

    Env.tint: Env.theme.accent.default

    NewWorkspaceScreenModel {
        id: screenModel

        nameErrorPresent: root.nameError !== undefined && root.nameError !== null
        hasProfileError: root.hasProfileError
        profileValidationRevision: root.profileValidationRevision
        nameValidationRevision: root.nameValidationRevision

        onProfilePresentedChanged: root.syncProfilePage()
    }

    UIPresentationAnchor {
        id: createButtonAnchor
    }

    Rectangle {
        anchors.fill: parent
        color: Env.theme.surface.canvas
    }

    StackView {
        id: stack

        anchors.fill: parent
        initialItem: root.initialStep === NewWorkspaceScreenModel.Create ? createRootPage
                                                                          : choicePage

        Component.onCompleted: root.syncProfilePage()
    }

    // The one create button, on the create page and on the profile page.
    Component {
        id: createButton

        UIIconButton {
            objectName: Identifiers.appShell.newWorkspaceCreate
            symbol: "checkmark"
            tint: root.Env.theme.accent.default
            text: root.texts.createShared
            enabled: !root.createDisabled

            UIPresentationAnchorView {
                anchor: createButtonAnchor
            }

            onClicked: {
                if (root.Env.activityShareAnchor) {
                    root.Env.activityShareAnchor.captureFrom(createButtonAnchor);
                }
                root.createAction.start();
            }
        }
    }

    Component {
        id: choicePage

        Item {
            objectName: Identifiers.appShell.newWorkspaceScreen

            NewWorkspacePageTitle {
                id: choiceTitle

                text: root.texts.newTitle
            }

            SheetRootCloseButton {
                isRoot: true
                identifier: Identifiers.appShell.newWorkspaceClose
                onTriggered: root.close()
            }

            WorkspaceFormStyle {
                anchors.fill: parent
                anchors.topMargin: choiceTitle.y + choiceTitle.height

                UIFormSection {
                    NewWorkspaceChoiceRow {
                        Layout.fillWidth: true
                        title: root.texts.createTitle
                        description: root.texts.createDescription
                        onClicked: {
                            stack.push(createPushedPage);
                            root.syncProfilePage();
                        }
                    }
                }

                UIFormSection {
                    visible: !root.hasPersonalWorkspace

                    UIFormRow {
                        Layout.fillWidth: true
                        showsSeparator: false

                        UITextButton {
                            objectName: Identifiers.appShell.newWorkspacePersonal
                            width: parent.width
                            flat: true
                            text: root.texts.ensurePersonal
                            font: root.Env.theme.fonts.body
                            enabled: !root.busy
                            Accessible.name: text
                            onClicked: root.personalAction.start()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: createContent

        Item {
            objectName: Identifiers.appShell.newWorkspaceCreateScreen

            NewWorkspacePageTitle {
                id: createTitle

                text: root.texts.createTitle
            }

            WorkspaceFormStyle {
                anchors.fill: parent
                anchors.topMargin: createTitle.y + createTitle.height

                UIFormSection {
                    header: root.texts.nameLabel

                    WorkspaceNameField {
                        Layout.fillWidth: true
                        showsSeparator: false
                        text: root.name
                        busy: root.busy
                        error: root.nameError
                        submission: screenModel.nameSubmission
                        onTextWritten: text => root.nameWritten(text)
                    }
                }

                UIFormSection {
                    header: root.texts.profileHeading

                    WorkspaceProfileRow {
                        Layout.fillWidth: true
                        displayName: root.displayName
                        avatar: root.currentAvatar
                        draftImageData: root.draftImageData
                        onEdit: screenModel.profilePresented = true
                    }
                }
            }

            SheetHeaderOrToolbarItem {
                itemId: "create"
                order: 2
                placement: WindowToolbar.PrimaryAction
                delegate: createButton
            }
        }
    }

    Component {
        id: createRootPage

        Item {
            readonly property bool isCreatePage: true

            Loader {
                anchors.fill: parent
                sourceComponent: createContent
            }

            SheetRootCloseButton {
                isRoot: true
                identifier: Identifiers.appShell.newWorkspaceClose
                onTriggered: root.close()
            }
        }
    }

    Component {
        id: createPushedPage

        SheetPushedScreen {
            readonly property bool isCreatePage: true

            depth: 1

            IconOnlyNavigationBackButton {
                anchors.fill: parent
                onTriggered: stack.pop()

                Loader {
                    anchors.fill: parent
                    sourceComponent: createContent
                }
            }
        }
    }

    Component {
        id: profilePage

        SheetPushedScreen {
            readonly property bool isProfilePage: true

            depth: 2

            IconOnlyNavigationBackButton {
                anchors.fill: parent
                onTriggered: screenModel.profilePresented = false

                Loader {
                    anchors.fill: parent
                    sourceComponent: root.profile
                }
            }

            SheetHeaderOrToolbarItem {
                itemId: "create"
                order: 2
                placement: WindowToolbar.PrimaryAction
                delegate: createButton
            }
        }
    }
}
