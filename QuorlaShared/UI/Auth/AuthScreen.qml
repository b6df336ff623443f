pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The account screen over its model: a card at most 680 wide with the header, the title, the
// message and either "Later" or the provider buttons with the status line; and the alert that
// asks before switching to an account that already exists. With `googleNeedsCloudConfiguration`
// (the local run's server, which signs nobody in with Google) a line under the buttons says so.
Rectangle {
    id: root

    required property AuthScreenModel model
    property bool googleNeedsCloudConfiguration: false

    objectName: "app-shell-auth-screen"
    color: Env.theme.surface.canvas
    Env.tint: Env.theme.text.primary

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    ShownInWindow {
        // A turn later: the window is still being given to the items, and an alert to open at
        // once could not find it yet.
        onShownChanged: {
            if (shown) {
                Qt.callLater(root.model.appeared);
            }
        }
    }

    NoticeAttachment {
        store: root.model.notices
    }

    FontMetrics {
        id: titleMetrics

        font: root.Env.theme.fonts.title
    }

    ReadableWidth {
        anchors.fill: parent

        Flickable {
            id: scroll

            readonly property real outerPadding: root.Env.theme.spacing.large

            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: card.height + 2 * scroll.outerPadding
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds
                                                   : Flickable.StopAtBounds
            ScrollBar.vertical: UIScrollBar {
                policy: ScrollBar.AsNeeded
            }

            Rectangle {
                id: card

                readonly property real padding: root.Env.theme.spacing.twoXlarge

                x: scroll.outerPadding
                y: scroll.outerPadding
                width: scroll.width - 2 * scroll.outerPadding
                height: stack.implicitHeight + 2 * card.padding
                color: root.Env.theme.surface["default"]
                radius: root.Env.theme.radius.surface

                Column {
                    id: stack

                    x: card.padding
                    y: card.padding
                    width: card.width - 2 * card.padding
                    spacing: root.Env.theme.spacing.large

                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: root.model.isLinkFlow ? 144 : 64
                        height: width
                        Accessible.ignored: true

                        PaperInkIllustration {
                            anchors.fill: parent
                            visible: root.model.isLinkFlow
                            assetPrefix: "AccountRegistration"
                            fillStyle: "tone"
                        }

                        Image {
                            anchors.centerIn: parent
                            visible: !root.model.isLinkFlow
                            width: titleMetrics.height
                            height: titleMetrics.height
                            sourceSize: Qt.size(width * 2, height * 2)
                            fillMode: Image.PreserveAspectFit
                            source: UIImages.tinted("person", root.Env.theme.text.primary)
                        }
                    }

                    TextEdit {
                        width: stack.width
                        text: root.model.title
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        horizontalAlignment: TextEdit.AlignHCenter
                        font: root.Env.theme.fonts.title
                        color: root.Env.theme.text.primary
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }

                    TextEdit {
                        width: stack.width
                        text: root.model.message
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        horizontalAlignment: TextEdit.AlignHCenter
                        font: root.Env.theme.fonts.body
                        color: root.Env.theme.text.secondary
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }

                    Column {
                        width: stack.width
                        visible: root.model.isLinkFlow
                        spacing: root.Env.theme.spacing.small

                        FederatedAuthButtons {
                            width: parent.width
                            spacing: root.Env.theme.spacing.small
                            purpose: FederatedAuthButtonPurposes.FederatedAuthButtonPurpose.link
                            appleAvailable: root.model.appleAvailable
                            disabled: root.model.linkDisabled
                            onApple: root.model.apple()
                            onGoogle: root.model.google()
                        }

                        Text {
                            objectName: "app-shell-auth-cloud-configuration"
                            width: parent.width
                            visible: root.googleNeedsCloudConfiguration
                            text: OnboardingTexts.googleSignInNeedsCloudConfig(root.Env.appLocale)
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            font: root.Env.theme.fonts.meta
                            color: root.Env.theme.text.secondary
                        }

                        TextEdit {
                            objectName: "app-shell-auth-status"
                            width: parent.width
                            visible: root.model.statusMessage.length > 0
                            text: root.model.statusMessage
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            horizontalAlignment: TextEdit.AlignHCenter
                            font: root.Env.theme.fonts.body
                            color: root.Env.theme.text.secondary
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }

                    UIProminentButton {
                        objectName: "app-shell-auth-continue"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: !root.model.isLinkFlow
                        text: AuthTexts.continueLabel(root.Env.appLocale)
                        onClicked: root.model.continueTapped()
                    }
                }
            }
        }
    }

    Connections {
        target: root.model

        function onSwitchPresentedChanged() {
            if (root.model.switchPresented) {
                switchAlert.open();
            } else {
                switchAlert.close();
            }
        }
    }

    // Escape is the cancel choice; the alert never closes by a click beside it.
    UIAlert {
        id: switchAlert

        objectName: "app-shell-auth-switch-alert"
        title: AuthTexts.switchTitle(root.Env.appLocale)
        messageText: AuthTexts.switchMessage(root.Env.appLocale)
        cancelText: AuthTexts.switchCancelLabel(root.Env.appLocale)
        confirmText: AuthTexts.switchConfirmLabel(root.Env.appLocale)
        confirmDestructive: true

        onCancelled: root.model.cancelSwitch()
        onConfirmed: root.model.confirmSwitch()
        onClosed: root.model.switchClosed()
    }
}
