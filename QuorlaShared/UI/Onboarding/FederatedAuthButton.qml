pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// One provider's sign-in button: its own colours, icon and label (the whole appearance), and a
// progress indicator over the label, which keeps its size, while that provider's sign-in runs.
UITextButton {
    id: root

    // "apple" or "google".
    required property string provider
    required property int purpose
    required property bool disabled
    required property bool loading

    readonly property color foreground: FederatedAuthButtonLook.foreground(root.provider,
                                                                           Env.themeColorScheme)
    readonly property real iconSide: 20

    enabled: !root.disabled
    // The loading button stays fully drawn while the pair is disabled.
    opacity: root.disabled && !root.loading ? 0.52 : 1
    text: FederatedAuthButtonLook.label(root.purpose, root.provider, Env.appLocale)
    leftPadding: Env.theme.spacing.large
    rightPadding: Env.theme.spacing.large
    topPadding: Env.theme.spacing.medium
    bottomPadding: Env.theme.spacing.medium
    Accessible.name: root.text

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row

            anchors.centerIn: parent
            spacing: Env.theme.spacing.medium
            opacity: root.loading ? 0 : 1

            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: root.iconSide
                height: root.iconSide
                clip: true
                Accessible.ignored: true

                Image {
                    anchors.fill: parent
                    fillMode: Image.PreserveAspectFit
                    sourceSize: Qt.size(root.iconSide * 2, root.iconSide * 2)
                    // The Apple mark takes the foreground; Google's is drawn in its own colours.
                    source: root.provider === "apple"
                            ? UIImages.tinted("apple.logo", root.foreground)
                            : UIImages.plain("GoogleSignInLogo")
                }
            }

            UIStandaloneButtonLabel {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth,
                                root.availableWidth - root.iconSide - row.spacing)
                text: root.text
                color: root.foreground
                wrapMode: Text.Wrap
                elide: Text.ElideNone
                Accessible.ignored: true
            }
        }

        // Drawn as when enabled, also while the button is disabled.
        TintedBusyIndicator {
            objectName: "app-shell-onboarding-login-loading"
            anchors.centerIn: parent
            visible: root.loading
            color: root.foreground
        }
    }

    background: Rectangle {
        implicitHeight: 48
        radius: Env.theme.radius.control
        color: FederatedAuthButtonLook.background(root.provider, Env.themeColorScheme)
        border.width: root.provider === "google" ? 1 : 0
        border.color: FederatedAuthButtonLook.border(root.provider)
    }
}
