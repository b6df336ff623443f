import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Quorla.UI

// Without the bound pragma: the background image row is the host's component, made in its context.
// The user's own settings for the workspace, under a rule and the "Your settings" heading: the
// profile row (disabled while `busy`), the row to the notification settings and the host's
// `backgroundImage` row; then the footer. The rows' presses go out as signals.
ColumnLayout {
    id: root

    required property bool busy
    property Component backgroundImage: null

    signal editProfile
    signal openNotifications

    readonly property var texts: WorkspaceSettingsRules.texts(Env.appLocale)

    Layout.fillWidth: true
    spacing: Env.theme.spacing.xsmall

    ColumnLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: Env.theme.spacing.xsmall
        spacing: Env.theme.spacing.large

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Env.theme.spacing.hairline / 2
            color: Env.theme.border.default
            Accessible.ignored: true
        }

        Text {
            objectName: Identifiers.iosOnly.workspaceSettingsPersonalHeading
            Layout.fillWidth: true
            Layout.leftMargin: Env.theme.spacing.large
            Layout.rightMargin: Env.theme.spacing.large
            text: root.texts.personalHeading
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            font: Env.theme.fonts.titleBold
            color: Env.theme.text.primary
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    UIFormSection {
        UIButton {
            id: profile

            objectName: Identifiers.iosOnly.workspaceSettingsProfile
            Layout.fillWidth: true
            implicitHeight: profileRow.implicitHeight
            enabled: !root.busy
            opacity: profile.enabled ? 1 : UIMetrics.disabledOpacity
            text: root.texts.profileLabel
            Accessible.role: Accessible.Button
            Accessible.name: profile.text
            Accessible.description: root.texts.profileDescription
            background: null
            contentItem: Item {}
            onClicked: root.editProfile()

            UIFormRow {
                id: profileRow

                anchors.fill: parent
                contentImplicitHeight: profileLabels.implicitHeight

                Column {
                    id: profileLabels

                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    spacing: Env.theme.spacing.small
                    opacity: profile.pressed ? 0.6 : 1

                    Text {
                        width: parent.width
                        text: root.texts.profileLabel
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        font: Env.theme.fonts.body
                        color: Env.theme.text.primary
                    }

                    Text {
                        width: parent.width
                        text: root.texts.profileDescription
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignLeft
                        font: Env.theme.fonts.meta
                        color: Env.theme.text.secondary
                    }
                }
            }
        }

        SettingsNavigationRow {
            objectName: Identifiers.iosOnly.workspaceSettingsNotifications
            Layout.fillWidth: true
            showsSeparator: root.backgroundImage !== null
            text: root.texts.notifications
            onClicked: root.openNotifications()
        }

        Loader {
            Layout.fillWidth: true
            active: root.backgroundImage !== null
            visible: active
            sourceComponent: root.backgroundImage
        }
    }

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: Env.theme.spacing.large
        Layout.rightMargin: Env.theme.spacing.large
        text: root.texts.personalFooter
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        font: Env.theme.fonts.meta
        color: Env.theme.text.secondary
    }
}
