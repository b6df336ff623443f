import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI
import Quorla.App

// Without the bound pragma: the navigation stack makes its screens from these components in its
// own context.
// The screens of the routes pushed onto the root's stacks and the lists sheet's content. Each
// route kind has its loader; a kind without a screen of its own yet shows its title on the
// canvas. The stores made here belong to the screen that made them.
Item {
    id: destinations

    required property RootDestinationsModel model
    // The account screen says that signing in with Google needs the cloud configuration.
    property bool googleNeedsCloudConfiguration: false
    // The stack keeps its screens while a settings screen signs out.
    readonly property bool navigationLocked: destinations.model.settingsLocked

    // The lists sheet's content.
    property Component lists: Component {
        Item {
            id: manager

            readonly property QtObject store: destinations.model.makeListManagerStore(manager)
            readonly property string sheetTitle: managerScreen.Accessible.name

            ListManagerScreen {
                id: managerScreen

                anchors.fill: parent
                store: manager.store
                notices: destinations.model.notices
            }
        }
    }

    // The new-workspace sheet's content: its host, made anew each time the sheet shows, on a stack
    // of its own that the flows' path fills (the account-link screen the store's prompt asks for,
    // closed once the link is ready); the store's notices and link prompt; without hosts, its
    // title and the way out.
    property Component newWorkspace: Component {
        SheetHeaderHost {
            id: sheet

            property RootWorkspaceHost host: null
            readonly property string sheetTitle:
                destinations.model.newWorkspaceTitle(destinations.Env.appLocale)
            readonly property RootWorkspaceFlows flows: destinations.model.workspaceFlows
            readonly property RootWorkspaceFeedback feedback:
                sheet.flows ? sheet.flows.makeNewWorkspaceFeedback(sheet) : null

            function followPath() {
                const path = sheet.flows ? sheet.flows.newWorkspacePath : [];
                if (sheetStack.depth > 1) {
                    sheetStack.pop(null, StackView.Immediate);
                }
                for (let index = 0; index < path.length; ++index) {
                    sheetStack.push(sheetPushed, {"route": path[index]}, StackView.Immediate);
                }
            }

            Component.onCompleted: sheet.host = destinations.model.makeNewWorkspaceHost(sheet)

            Rectangle {
                anchors.fill: parent
                color: destinations.Env.theme.surface.canvas
            }

            StackView {
                id: sheetStack

                anchors.fill: parent
                initialItem: Loader {
                    active: sheet.host !== null
                    sourceComponent: RootWorkspaceContent {
                        host: sheet.host
                        closable: true
                    }
                }
            }

            Connections {
                target: sheet.flows

                function onNewWorkspacePathChanged() {
                    sheet.followPath();
                }
            }

            Component {
                id: sheetPushed

                SheetPushedScreen {
                    id: pushed

                    property var route

                    depth: 1

                    IconOnlyNavigationBackButton {
                        anchors.fill: parent
                        onTriggered: sheet.flows.popNewWorkspaceRoute()

                        RootWorkspaceAuthDestination {
                            anchors.fill: parent
                            linkReady: sheet.flows.accountLinkReady
                            content: Component {
                                RouteScreen {
                                    route: pushed.route
                                    screen: destinations.destination(pushed.route)
                                }
                            }
                            onDismiss: sheet.flows.popNewWorkspaceRoute()
                        }
                    }
                }
            }

            Loader {
                anchors.fill: parent
                active: sheet.feedback !== null
                sourceComponent: AccountLinkRequiredPrompt {
                    presented: sheet.feedback.linkAccountConfirmation
                    message: sheet.feedback.linkMessage
                    onPresentedWritten: presented => sheet.feedback.writeLinkAccountConfirmation(
                                            presented)
                    onLink: sheet.feedback.link()
                }
            }

            Text {
                objectName: "app-shell-workspace-new-sheet-title"
                visible: sheet.host === null
                anchors.centerIn: parent
                width: Math.min(implicitWidth,
                                parent.width - 2 * destinations.Env.theme.spacing.large)
                text: destinations.model.newWorkspaceTitle(destinations.Env.appLocale)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: destinations.Env.theme.fonts.title
                color: destinations.Env.theme.text.primary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            // Made only without a host: a hidden one would still place its button in the header,
            // beside the one of the host's screen.
            Loader {
                active: sheet.host === null
                sourceComponent: SheetRootCloseButton {
                    isRoot: true
                    identifier: "app-shell-workspace-new-sheet-close"
                    onTriggered: destinations.model.navigator.newWorkspacePresented = false
                }
            }
        }
    }

    // The component of `route`'s screen, which receives the route.
    function destination(route) {
        return routeScreen;
    }

    width: 0
    height: 0
    visible: false

    Component {
        id: routeScreen

        Item {
            id: shown

            property var route
            readonly property string kind: destinations.model.kind(shown.route)
            readonly property string title: destinations.model.title(shown.route,
                                                                      shown.Env.appLocale)
            readonly property bool hasScreen: ["attachmentManagement", "search", "lists",
                                               "workspaceNew", "settings",
                                               "workspaceSettings", "settingsTheme", "settingsFont",
                                               "settingsTaskRowDisplay", "settingsAdvanced",
                                               "settingsUsageTips"]
                                                  .includes(shown.kind)
                                              || (shown.kind === "settingsData"
                                                  && destinations.model.hasSettingsData)
                                              || (shown.kind === "task"
                                                  && destinations.model.hasTaskDetail)
                                              || (shown.kind === "legacyMigration"
                                                  && destinations.model.hasLegacyMigration)
                                              || (shown.kind === "support"
                                                  && destinations.model.hasSupport)
                                              || (shown.kind === "announcements"
                                                  && destinations.model.hasAnnouncements)
                                              || (shown.kind === "bootstrap"
                                                  && destinations.model.hasBootstrap)
                                              || (shown.kind === "auth"
                                                  && destinations.model.hasAccountFlows)

            // The window's Back asks the screen first; true when the screen went back itself.
            function goBack() {
                return legacyMigration.item !== null && legacyMigration.item.goBack();
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "search"
                sourceComponent: searchScreen
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "bootstrap" && destinations.model.hasBootstrap
                sourceComponent: Item {
                    id: bootstrap

                    readonly property BootstrapScreenModel screenModel:
                        destinations.model.makeBootstrapScreenModel(bootstrap)

                    BootstrapScreen {
                        anchors.fill: parent
                        model: bootstrap.screenModel
                    }
                }
            }

            // It follows the current account-link store, replaced or not.
            Loader {
                anchors.fill: parent
                active: shown.kind === "auth" && destinations.model.hasAccountFlows
                sourceComponent: Item {
                    id: account

                    readonly property AuthScreenModel screenModel:
                        destinations.model.makeAuthScreenModel(account)

                    AuthScreen {
                        anchors.fill: parent
                        model: account.screenModel
                        googleNeedsCloudConfiguration: destinations.googleNeedsCloudConfiguration
                    }
                }
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "lists"
                sourceComponent: Text {
                    objectName: "app-shell-lists-route"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: shown.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: shown.Env.theme.fonts.title
                    color: shown.Env.theme.text.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
            }

            // The new workspace is made in its sheet only: pushed, the route shows nothing.
            Loader {
                anchors.fill: parent
                active: shown.kind === "workspaceNew"
                sourceComponent: Item {
                    objectName: "app-shell-workspace-new-route"
                }
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "settings"
                sourceComponent: settingsScreen
            }

            // The current workspace's settings over their host, made once with the screen;
            // without hosts, the title alone.
            Loader {
                anchors.fill: parent
                active: shown.kind === "workspaceSettings"
                        && destinations.model.hasWorkspaceSettingsHost
                sourceComponent: workspaceSettingsScreen
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "workspaceSettings"
                        && !destinations.model.hasWorkspaceSettingsHost
                sourceComponent: SettingsPendingScreen {
                    title: shown.title
                    identifier: Identifiers.appShell.workspaceSettingsScreen
                }
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "settingsData" && destinations.model.hasSettingsData
                sourceComponent: settingsDataScreen
            }

            // The route's own host and store, made once with the screen: the sheet makes a new
            // screen for another route and keeps this one while the route stays. Not a binding:
            // the sheet hands the outgoing screen the next route before it lets it go.
            Loader {
                anchors.fill: parent
                active: shown.kind === "task" && destinations.model.hasTaskDetail
                sourceComponent: Item {
                    id: detail

                    property RootTaskDetailHost host: null

                    Component.onCompleted: detail.host = destinations.model.makeTaskDetailHost(
                                               shown.route, detail)

                    Loader {
                        anchors.fill: parent
                        active: detail.host !== null
                        sourceComponent: RootTaskDetailContent {
                            host: detail.host
                        }
                    }
                }
            }

            // Made once with the screen, as the task detail's host.
            Loader {
                id: legacyMigration

                anchors.fill: parent
                active: shown.kind === "legacyMigration" && destinations.model.hasLegacyMigration
                sourceComponent: Item {
                    id: migration

                    property RootLegacyMigrationHost host: null

                    function goBack() {
                        return migrationContent.item !== null && migrationContent.item.goBack();
                    }

                    Component.onCompleted: migration.host =
                                           destinations.model.makeLegacyMigrationHost(shown.route,
                                                                                      migration)

                    Loader {
                        id: migrationContent

                        anchors.fill: parent
                        active: migration.host !== null
                        sourceComponent: RootLegacyMigrationContent {
                            host: migration.host
                        }
                    }
                }
            }

            // The form's host and store, made once with the screen, as the task detail's.
            Loader {
                anchors.fill: parent
                active: shown.kind === "support" && destinations.model.hasSupport
                sourceComponent: Item {
                    id: support

                    property RootSupportHost host: null

                    Component.onCompleted: support.host = destinations.model.makeSupportHost(
                                               shown.route, support)

                    Loader {
                        anchors.fill: parent
                        active: support.host !== null
                        sourceComponent: RootSupportContent {
                            host: support.host
                        }
                    }
                }
            }

            // The host of the route's workspace, made once with the screen.
            Loader {
                anchors.fill: parent
                active: shown.kind === "attachmentManagement"
                sourceComponent: Item {
                    id: attachments

                    readonly property RootAttachmentManagementHost host:
                        destinations.model.makeAttachmentManagementHost(shown.route, attachments)

                    RootAttachmentManagementContent {
                        anchors.fill: parent
                        host: attachments.host
                    }
                }
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "announcements" && destinations.model.hasAnnouncements
                sourceComponent: Item {
                    id: announcements

                    readonly property RootAnnouncementsHost host:
                        destinations.model.makeAnnouncementsHost(announcements)

                    RootAnnouncementsContent {
                        anchors.fill: parent
                        host: announcements.host
                    }
                }
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "settingsTheme"
                sourceComponent: settingsThemeScreen
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "settingsFont"
                sourceComponent: settingsFontScreen
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "settingsTaskRowDisplay"
                sourceComponent: settingsTaskRowDisplayScreen
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "settingsAdvanced"
                sourceComponent: settingsAdvancedScreen
            }

            Loader {
                anchors.fill: parent
                active: shown.kind === "settingsUsageTips"
                sourceComponent: settingsUsageTipsScreen
            }

            Loader {
                anchors.fill: parent
                active: shown.kind !== "" && !shown.hasScreen
                sourceComponent: Rectangle {
                    objectName: "app-shell-route-placeholder"
                    color: shown.Env.theme.surface.canvas

                    Text {
                        objectName: "app-shell-route-placeholder-title"
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth,
                                        parent.width - 2 * shown.Env.theme.spacing.large)
                        text: shown.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: shown.Env.theme.fonts.title
                        color: shown.Env.theme.text.primary
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                }
            }
        }
    }

    Component {
        id: workspaceSettingsScreen

        Item {
            id: workspaceSettings

            property RootWorkspaceHost host: null

            Component.onCompleted: workspaceSettings.host =
                                   destinations.model.makeWorkspaceSettingsHost(workspaceSettings)

            Loader {
                anchors.fill: parent
                active: workspaceSettings.host !== null
                sourceComponent: RootWorkspaceSettingsDestination {
                    host: workspaceSettings.host
                }
            }
        }
    }

    Component {
        id: searchScreen

        Item {
            id: search

            readonly property QtObject store: destinations.model.makeSearchStore(search)

            SearchScreen {
                anchors.fill: parent
                model: search.store
                taskDetailPresented: destinations.model.navigator.taskDetailPresented
                onOpenTask: (taskId, listId) => destinations.model.openTask(taskId, listId)
                onLeave: destinations.model.navigator.path =
                         RouteLists.withoutLast(destinations.model.navigator.path)
            }
        }
    }

    Component {
        id: settingsScreen

        Item {
            id: settings

            readonly property SettingsScreenModel screenModel:
                destinations.model.makeSettingsModel(settings)
            readonly property SettingsDisplayModel displayModel:
                destinations.model.makeSettingsDisplayModel(settings)

            SettingsScreen {
                anchors.fill: parent
                model: settings.screenModel
                display: settings.displayModel
                navigator: destinations.model.navigator
            }
        }
    }

    Component {
        id: settingsDataScreen

        Item {
            id: data

            readonly property SettingsDataScreenModel screenModel:
                destinations.model.makeSettingsDataModel(data)

            SettingsDataScreen {
                anchors.fill: parent
                model: data.screenModel
            }
        }
    }

    Component {
        id: settingsThemeScreen

        Item {
            id: theme

            readonly property SettingsThemeModel screenModel:
                destinations.model.makeSettingsThemeModel(theme)

            SettingsThemeScreen {
                anchors.fill: parent
                model: theme.screenModel
            }
        }
    }

    Component {
        id: settingsFontScreen

        Item {
            id: font

            readonly property SettingsFontModel screenModel:
                destinations.model.makeSettingsFontModel(font)

            SettingsFontScreen {
                anchors.fill: parent
                model: font.screenModel
            }
        }
    }

    Component {
        id: settingsTaskRowDisplayScreen

        Item {
            id: taskRowDisplay

            readonly property SettingsTaskRowDisplayModel screenModel:
                destinations.model.makeSettingsTaskRowDisplayModel(taskRowDisplay)

            SettingsTaskRowDisplayScreen {
                anchors.fill: parent
                model: taskRowDisplay.screenModel
            }
        }
    }

    Component {
        id: settingsAdvancedScreen

        Item {
            id: advanced

            readonly property SettingsAdvancedModel screenModel:
                destinations.model.makeSettingsAdvancedModel(advanced)

            SettingsAdvancedScreen {
                anchors.fill: parent
                model: advanced.screenModel
            }
        }
    }

    Component {
        id: settingsUsageTipsScreen

        Item {
            id: usageTips

            readonly property SettingsUsageTipsModel screenModel:
                destinations.model.makeSettingsUsageTipsModel(usageTips)

            SettingsUsageTipsScreen {
                anchors.fill: parent
                model: usageTips.screenModel
            }
        }
    }
}
