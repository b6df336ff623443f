import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI
import Quorla.App

// Without the bound pragma: the stack's screens are made from these components in its own context.
// What the window shows over the stores: the client update gate while it is not ready, else the
// navigation stack whose root is the screen the model chose. The onboarding, the task list, the
// view without workspaces and the state views end the window's start-up loading when they show.
Item {
    id: content

    required property RootContentModel model

    Env.supportNavigation: content.model.supportNavigation

    function finishLoadingIfShown() {
        if (content.model.finishesLoading && content.Env.bootstrapLoading) {
            content.Env.bootstrapLoading.finish();
        }
    }

    Component.onCompleted: content.finishLoadingIfShown()

    Connections {
        target: content.model

        function onScreenChanged() {
            content.finishLoadingIfShown();
        }

        function onGateSupportPresentedChanged() {
            if (content.model.gateSupportPresented) {
                gateSupport.open();
            } else {
                gateSupport.close();
            }
        }
    }

    Binding {
        target: content.model
        property: "locale"
        value: content.Env.appLocale
    }

    Rectangle {
        anchors.fill: parent
        color: content.Env.theme.surface.canvas
    }

    Loader {
        anchors.fill: parent
        active: content.model.screen === "gate"
        sourceComponent: ClientUpdateGateScreen {
            model: content.model.gate
        }
    }

    Loader {
        anchors.fill: parent
        active: content.model.screen !== "gate"
        sourceComponent: AppNavigationStack {
            navigator: content.model.navigator
            navigationLocked: destinations.navigationLocked
            root: () => stackRoot
            destination: route => destinations.destination(route)
            lists: () => destinations.lists
            newWorkspace: () => destinations.newWorkspace
            taskDetailTitle: content.model.navigator.taskDetail
                             ? destinations.model.title(content.model.navigator.taskDetail,
                                                        content.Env.appLocale)
                             : ""
            onNewWorkspaceDidDismiss: {
                if (destinations.model.workspaceFlows) {
                    destinations.model.workspaceFlows.newWorkspaceDidDismiss();
                }
            }
        }
    }

    // The invitation of a workspace just created in the new-workspace sheet, once it closed.
    Loader {
        active: destinations.model.workspaceFlows !== null
        sourceComponent: WorkspaceInvitationSharePresenter {
            item: destinations.model.workspaceFlows.createdInvitation
            onItemWritten: item => {
                               if (item === null) {
                                   destinations.model.workspaceFlows.closeCreatedInvitation();
                               }
                           }
        }
    }

    NoticeAttachment {
        store: content.model.notices
    }

    // The support form while the gate blocks the stack: a new form, and so an empty message,
    // each time it opens; sized from the window as the stack's own sheets are.
    WindowPresentationContext {
        anchors.fill: parent

        UISheet {
            id: gateSupport

            title: content.model.gateSupportTitle(content.Env.appLocale)

            onClosed: content.model.gateSupportPresented = false

            SheetHeaderHost {
                anchors.fill: parent

                Loader {
                    anchors.fill: parent
                    active: gateSupport.visible
                    sourceComponent: Item {
                        id: gateSupportForm

                        property RootSupportHost host: null

                        Component.onCompleted: gateSupportForm.host =
                                               content.model.makeGateSupportHost(gateSupportForm)

                        Rectangle {
                            anchors.fill: parent
                            color: content.Env.theme.surface.canvas
                        }

                        Text {
                            id: gateSupportTitle

                            objectName: "app-shell-gate-support-title"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: content.Env.theme.spacing.large
                            // Clear of the header's close item.
                            anchors.rightMargin: 2 * UIMetrics.minimumInteractiveSize
                            text: content.model.gateSupportTitle(content.Env.appLocale)
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            font: content.Env.theme.fonts.title
                            color: content.Env.theme.text.primary
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }

                        Loader {
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: gateSupportTitle.bottom
                            anchors.bottom: parent.bottom
                            active: gateSupportForm.host !== null
                            sourceComponent: RootSupportContent {
                                host: gateSupportForm.host
                                onFinished: gateSupport.close()
                            }
                        }

                        SheetRootCloseButton {
                            isRoot: true
                            identifier: "app-shell-gate-support-close"
                            onTriggered: gateSupport.close()
                        }

                        NoticeAttachment {
                            store: content.model.notices
                        }
                    }
                }
            }
        }
    }

    RootDestinations {
        id: destinations

        model: content.model.destinations
        googleNeedsCloudConfiguration: content.model.googleNeedsCloudConfiguration
    }

    Component {
        id: stackRoot

        Loader {
            readonly property var screens: ({
                    "onboarding": onboardingContent,
                    "onboardingFailedStart": failedStartContent,
                    "taskList": content.model.taskList ? taskListContent : taskListPlaceholder,
                    "noWorkspaces": noWorkspacesContent,
                    "bootstrap": bootstrapContent,
                    "offline": stateContent,
                    "error": stateContent,
                    "loading": loadingContent
                })

            sourceComponent: screens[content.model.screen] ?? null
        }
    }

    Component {
        id: onboardingContent

        Item {
            OnboardingScreen {
                anchors.fill: parent
                model: content.model.onboarding
            }

            OnboardingLoginSheet {
                id: loginSheet

                model: content.model.onboardingLogin
                appleAvailable: content.model.appleAvailable
                googleNeedsCloudConfiguration: content.model.googleNeedsCloudConfiguration
                onApple: content.model.startFederated("apple")
                onGoogle: content.model.startFederated("google")
                onClosed: content.model.loginPresented = false
            }

            // The sheet follows the onboarding's flag, which its closing writes back.
            Connections {
                target: content.model

                function onOnboardingChanged() {
                    if (content.model.loginPresented && !loginSheet.visible) {
                        loginSheet.open();
                    } else if (!content.model.loginPresented && loginSheet.visible) {
                        loginSheet.close();
                    }
                }
            }
        }
    }

    Component {
        id: failedStartContent

        BootstrapScreen {
            model: content.model.onboardingFailedStart
        }
    }

    Component {
        id: bootstrapContent

        BootstrapScreen {
            model: content.model.bootstrap
        }
    }

    Component {
        id: loadingContent

        BootstrapScreen {
            model: content.model.loading
        }
    }

    Component {
        id: stateContent

        AppStateView {
            id: stateView

            readonly property var texts: (content.model.screen, content.model.stateView(
                                              content.Env.appLocale))

            objectName: "app-shell-bootstrap-state"
            variant: stateView.texts.variant
            title: stateView.texts.title
            message: stateView.texts.message
            primaryAction: ({
                    "label": stateView.texts.primaryLabel,
                    "disabled": false
                })
            secondaryAction: ({
                    "label": stateView.texts.secondaryLabel,
                    "disabled": false
                })
            onPrimaryTriggered: content.model.retryAccountData()
            onSecondaryTriggered: content.model.contactSupport()
        }
    }

    Component {
        id: noWorkspacesContent

        Item {
            objectName: "app-shell-no-workspaces"

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * content.Env.theme.spacing.large, implicitWidth)
                spacing: content.Env.theme.spacing.large

                Text {
                    objectName: "app-shell-no-workspaces-title"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: parent.width
                    text: content.model.noWorkspacesTitle(content.Env.appLocale)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font: content.Env.theme.fonts.title
                    color: content.Env.theme.text.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }

                UIProminentButton {
                    objectName: "app-shell-no-workspaces-start"
                    Layout.alignment: Qt.AlignHCenter
                    text: content.model.startPersonalUseLabel(content.Env.appLocale)
                    enabled: content.model.personalWorkspaceStartable
                    onClicked: content.model.startPersonalWorkspace()
                }
            }
        }
    }

    Component {
        id: taskListContent

        RootTaskListContent {
            host: content.model.taskList
        }
    }

    // Without a task list host, the route's title.
    Component {
        id: taskListPlaceholder

        Rectangle {
            objectName: "app-shell-task-list-placeholder"
            color: content.Env.theme.surface.canvas

            Text {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width)
                text: content.model.taskListTitle(content.Env.appLocale)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: content.Env.theme.fonts.title
                color: content.Env.theme.text.primary
            }
        }
    }
}
