pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorla.UI

// The root of the settings: one form of sections whose rows push their routes onto the
// navigator's path, start the host's actions, or open the sign-out and deletion alerts; its
// "Customize" section reads and writes the display settings through `display`. The model
// holds every value and decides the notices; the screen's own state is which alert is shown.
// While signing out every row is disabled and `dismissLocked` asks the host to keep the screen.
Item {
    id: root

    required property SettingsScreenModel model
    required property SettingsDisplayModel display
    required property AppNavigator navigator
    readonly property string title: root.texts.title
    readonly property bool dismissLocked: root.model.signingOut
    readonly property var texts: root.model.texts
    property bool confirmDelete: false
    property bool confirmSignOut: false

    function push(route) {
        root.navigator.path = RouteLists.appended(root.navigator.path, route);
    }

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    Component.onCompleted: root.model.appeared()

    Rectangle {
        anchors.fill: parent
        color: root.Env.theme.surface.canvas
    }

    ReadableWidth {
        anchors.fill: parent

        UIGroupedForm {
            objectName: Identifiers.appShell.settingsScreen
            anchors.fill: parent
            title: root.title
            enabled: !root.model.signingOut

            UIFormSection {
                SettingsNavigationRow {
                    objectName: Identifiers.iosOnly.openAnnouncements
                    Layout.fillWidth: true
                    showsSeparator: false
                    text: root.texts.announcements
                    onClicked: root.push(SettingsRoutes.announcements())

                    UIRowUnreadDot {
                        objectName: Identifiers.iosOnly.announcementsUnreadDot
                        visible: root.model.unreadDotShown
                        color: root.Env.theme.text.accent
                    }
                }
            }

            UIFormSection {
                header: root.texts.accountSection
                headerIdentifier: Identifiers.settingsSection("account")

                SettingsNavigationRow {
                    objectName: Identifiers.settingsAccount.link
                    Layout.fillWidth: true
                    visible: root.model.linkShown
                    showsSeparator: false
                    text: root.texts.link
                    onClicked: root.push(SettingsRoutes.auth())
                }

                SettingsFormRow {
                    objectName: Identifiers.settingsAccount.registered
                    Layout.fillWidth: true
                    visible: root.model.registeredShown
                    showsSeparator: false
                    opacity: enabled ? 1 : UIMetrics.disabledOpacity
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.texts.registered
                    Accessible.description: root.model.registeredValue

                    RowLayout {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        spacing: root.Env.theme.spacing.small

                        Text {
                            Layout.fillWidth: true
                            text: root.texts.registered
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignLeft
                            font: root.Env.theme.fonts.body
                            color: root.Env.theme.text.primary
                        }

                        Text {
                            objectName: Identifiers.settingsAccount.registered + "-value"
                            Layout.maximumWidth: parent.width * 0.6
                            text: root.model.registeredValue
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignRight
                            font: root.Env.theme.fonts.body
                            color: root.Env.theme.text.secondary
                        }
                    }
                }
            }

            UIFormSection {
                SettingsNavigationRow {
                    objectName: Identifiers.appShell.openUsageTips
                    Layout.fillWidth: true
                    showsSeparator: false
                    text: root.texts.usageTips
                    onClicked: root.push(SettingsRoutes.usageTips())
                }
            }

            LocalMCPSettingsSection {}

            MacUpdateSettingsSection {}

            UIFormSection {
                header: root.texts.workspaceSection
                headerIdentifier: Identifiers.settingsSection("workspace")

                SettingsNavigationRow {
                    objectName: Identifiers.appShell.openWorkspaceSettings
                    Layout.fillWidth: true
                    showsSeparator: false
                    text: root.texts.workspaceSettings
                    value: root.model.workspaceName
                    onClicked: root.push(SettingsRoutes.workspaceSettings())
                }
            }

            SettingsDisplaySection {
                model: root.display
                onPush: route => root.push(route)
            }

            UIFormSection {
                header: root.texts.dataSection
                headerIdentifier: Identifiers.settingsSection("data")

                SettingsNavigationRow {
                    objectName: Identifiers.iosOnly.openSettingsData
                    Layout.fillWidth: true
                    showsSeparator: root.model.advertisingPrivacyShown
                    text: root.texts.dataAndStorage
                    onClicked: root.push(SettingsRoutes.data())
                }

                SettingsButtonRow {
                    objectName: Identifiers.appShell.settingsAdvertisingPrivacy
                    Layout.fillWidth: true
                    visible: root.model.advertisingPrivacyShown
                    showsSeparator: false
                    text: root.texts.advertisingPrivacy
                    onClicked: root.model.presentPrivacyOptions()
                }
            }

            UIFormSection {
                header: root.texts.supportSection
                headerIdentifier: Identifiers.settingsSection("support")

                SettingsNavigationRow {
                    objectName: Identifiers.appShell.openFeedback
                    Layout.fillWidth: true
                    text: root.texts.feedback
                    onClicked: root.push(SettingsRoutes.support("FEEDBACK"))
                }

                SettingsNavigationRow {
                    objectName: Identifiers.appShell.openSupport
                    Layout.fillWidth: true
                    showsSeparator: false
                    text: root.texts.problem
                    onClicked: root.push(SettingsRoutes.support("PROBLEM"))
                }
            }

            UIFormSection {
                visible: root.model.signOutShown

                SettingsButtonRow {
                    objectName: Identifiers.settingsAccount.signOut
                    Layout.fillWidth: true
                    showsSeparator: false
                    enabled: !root.model.deleting
                    text: root.texts.signOut
                    onClicked: root.confirmSignOut = true

                    TintedBusyIndicator {
                        objectName: Identifiers.settingsAccount.signOutProgress
                        width: 20
                        height: 20
                        visible: root.model.signingOut
                        color: root.Env.theme.text.secondary
                        Accessible.name: root.texts.signOut
                    }
                }
            }

            UIFormSection {
                SettingsButtonRow {
                    objectName: Identifiers.appShell.settingsDeleteAccount
                    Layout.fillWidth: true
                    showsSeparator: root.model.deleting
                    enabled: !root.model.deleting
                    text: root.texts.deleteAccount
                    labelColor: root.Env.theme.status.error
                    onClicked: root.confirmDelete = true
                }

                SettingsFormRow {
                    Layout.fillWidth: true
                    visible: root.model.deleting
                    showsSeparator: false
                    contentImplicitWidth: 20
                    contentImplicitHeight: 20

                    TintedBusyIndicator {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        color: root.Env.theme.text.secondary
                        Accessible.name: root.texts.deleteAccount
                    }
                }
            }
        }
    }

    SettingsAlert {
        visible: root.confirmSignOut
        title: root.texts.signOutTitle
        message: root.texts.signOutMessage
        cancelText: root.texts.signOutCancel
        confirmText: root.texts.signOut
        cancelIdentifier: Identifiers.settingsAccount.signOutCancel
        confirmIdentifier: Identifiers.settingsAccount.signOutConfirm
        onCancelled: root.model.cancelSignOut()
        onConfirmed: root.model.confirmSignOut()
        onClosed: root.confirmSignOut = false
    }

    SettingsAlert {
        visible: root.confirmDelete
        title: root.texts.deleteTitle
        message: root.texts.deleteMessage
        cancelText: root.texts.deleteCancel
        confirmText: root.texts.deleteConfirm
        cancelIdentifier: Identifiers.appShell.settingsDeleteAccountCancel
        confirmIdentifier: Identifiers.appShell.settingsDeleteAccountConfirm
        onConfirmed: root.model.confirmDelete()
        onClosed: root.confirmDelete = false
    }
}
