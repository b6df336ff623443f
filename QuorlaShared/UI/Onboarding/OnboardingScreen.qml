pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// The first screen of a person without an account, over its model: three introductions, paged
// forwards by the primary button with a cross-fade, above a fixed footer with the page dots, the
// primary button and the way to the sign-in sheet. The pages scroll above the footer, never under.
Rectangle {
    id: root

    required property OnboardingScreenModel model

    readonly property var pages: OnboardingTexts.pages()
    readonly property bool onLastPage: root.model.page === root.pages[root.pages.length - 1]

    objectName: "app-shell-onboarding-screen"
    color: Env.theme.surface.canvas
    Accessible.role: Accessible.Grouping

    ShownInWindow {
        onShownChanged: {
            if (shown) {
                root.model.appeared();
            }
        }
    }

    ReadableWidth {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top

        Item {
            objectName: "app-shell-onboarding-pages"
            anchors.fill: parent

            Repeater {
                model: root.pages

                Item {
                    id: layer

                    required property string modelData

                    width: parent.width
                    height: parent.height
                    opacity: layer.modelData === root.model.page ? 1 : 0
                    visible: opacity > 0

                    Behavior on opacity {
                        enabled: !root.Env.reduceMotion

                        NumberAnimation {
                            duration: 250
                            easing.type: Easing.InOutQuad
                        }
                    }

                    OnboardingPageContent {
                        anchors.fill: parent
                        page: layer.modelData
                    }
                }
            }
        }
    }

    Rectangle {
        id: footer

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: footerWidth.implicitHeight
        color: Env.theme.surface.canvas

        ReadableWidth {
            id: footerWidth

            anchors.fill: parent

            Column {
                id: footerStack

                width: parent.width
                leftPadding: Env.theme.spacing.twoXlarge
                rightPadding: Env.theme.spacing.twoXlarge
                topPadding: Env.theme.spacing.large
                bottomPadding: Env.theme.spacing.xlarge
                spacing: Env.theme.spacing.xlarge

                readonly property real innerWidth: width - leftPadding - rightPadding

                Row {
                    objectName: "app-shell-onboarding-page-dots"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Env.theme.spacing.small
                    Accessible.ignored: true

                    Repeater {
                        model: root.pages

                        Rectangle {
                            required property string modelData

                            objectName: "app-shell-onboarding-page-dot-" + modelData
                            width: Env.theme.spacing.small
                            height: Env.theme.spacing.small
                            radius: width / 2
                            color: modelData === root.model.page ? Env.theme.accent.default
                                                                 : Env.theme.border.strong
                        }
                    }
                }

                UIProminentButton {
                    id: primary

                    readonly property bool spinning: root.onLastPage && root.model.loading

                    objectName: root.onLastPage ? "app-shell-onboarding-start"
                                                : "app-shell-onboarding-next"
                    width: footerStack.innerWidth
                    enabled: !root.model.loading
                    text: OnboardingTexts.primaryLabel(root.model.page, Env.appLocale)
                    onClicked: root.model.primary()

                    contentItem: Item {
                        implicitWidth: label.implicitWidth
                        implicitHeight: Math.max(label.implicitHeight,
                                                 44 - primary.topPadding - primary.bottomPadding)

                        UIStandaloneButtonLabel {
                            id: label

                            anchors.fill: parent
                            text: primary.text
                            color: primary.labelColor
                            opacity: primary.spinning ? 0 : 1
                            // The button reads its text: the label is no object of its own.
                            Accessible.ignored: true
                        }

                        TintedBusyIndicator {
                            objectName: "app-shell-onboarding-loading"
                            anchors.centerIn: parent
                            visible: primary.spinning
                            color: Env.theme.accent.onAccent
                        }
                    }
                }

                UITextButton {
                    id: login

                    objectName: "app-shell-onboarding-login"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, footerStack.innerWidth)
                    enabled: !root.model.loading
                    text: OnboardingTexts.existingAccountLabel(Env.appLocale)
                    Accessible.name: login.text
                    onClicked: root.model.login()
                    contentItem: UIStandaloneButtonLabel {
                        text: login.text
                        color: Env.theme.text.secondary
                        wrapMode: Text.Wrap
                    }
                    background: Item {
                        implicitHeight: UIMetrics.minimumInteractiveSize

                        UIFocusRing {
                            anchors.fill: parent
                            shown: login.visualFocus
                        }
                    }
                }
            }
        }
    }
}
