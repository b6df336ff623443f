import QtQuick
import QtQuick.Layouts
import Quorla.UI

// How to connect an AI client to the local MCP server: whether it listens, its address, the
// set-up lines of two clients with their copy buttons, and the guide. Everything comes from
// `Env.localMCPSettings`; without a store the section is an empty item of no height.
Loader {
    id: root

    readonly property LocalMCPSettingsStore settings: root.Env.localMCPSettings
    readonly property var texts: LocalMCPSettingsPresentation.texts(root.Env.appLocale)
    readonly property var ids: LocalMCPSettingsPresentation.identifiers

    Layout.fillWidth: true
    active: root.settings !== null
    visible: root.active

    sourceComponent: UIFormSection {
        header: root.texts.header

        SettingsFormRow {
            objectName: root.ids.status
            Layout.fillWidth: true
            contentImplicitHeight: statusRow.implicitHeight
            Accessible.role: Accessible.StaticText
            Accessible.name: root.texts.statusLabel
            Accessible.description: statusValue.text

            RowLayout {
                id: statusRow

                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                spacing: Env.theme.spacing.small

                Text {
                    Layout.fillWidth: true
                    text: root.texts.statusLabel
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    font: Env.theme.fonts.body
                    color: Env.theme.text.primary
                }

                Text {
                    id: statusValue

                    objectName: root.ids.statusValue
                    Layout.maximumWidth: parent.width * 0.6
                    text: LocalMCPSettingsPresentation.statusText(root.settings.availability,
                                                                  root.Env.appLocale)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignRight
                    font: Env.theme.fonts.body
                    color: Env.theme.text.secondary
                }
            }
        }

        LocalMCPSettingsBlock {
            objectName: root.ids.url
            Layout.fillWidth: true
            title: root.texts.connectionURL
            value: root.settings.endpoint
            copyText: root.texts.copyConnectionURL
        }

        LocalMCPSettingsBlock {
            objectName: root.ids.claudeCode
            Layout.fillWidth: true
            title: root.texts.claudeCodeTitle
            value: LocalMCPSettingsPresentation.claudeCodeCommand(root.settings.endpoint)
            copyText: root.texts.copyClaudeCode
        }

        LocalMCPSettingsBlock {
            objectName: root.ids.codex
            Layout.fillWidth: true
            title: root.texts.codexTitle
            value: LocalMCPSettingsPresentation.codexConfiguration(root.settings.endpoint)
            copyText: root.texts.copyCodex
        }

        SettingsButtonRow {
            objectName: root.ids.guide
            Layout.fillWidth: true
            showsSeparator: false
            text: root.texts.howToUse
            labelColor: Env.theme.text.accent
            onClicked: root.Env.urlOpener.open(
                           LocalMCPSettingsPresentation.guidePage(root.Env.appLocale))
        }
    }
}
