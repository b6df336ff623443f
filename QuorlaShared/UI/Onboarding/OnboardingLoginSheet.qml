import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// Without the bound pragma: the content is a Loader's component, made afresh on each presentation.
// The sheet a person with an account signs in from: the title "Log in" and the provider buttons,
// disabled while the onboarding operation prepares; the sheet fits its measured content and shows
// its notices. `apple` and `google` are the buttons' taps. With `googleNeedsCloudConfiguration`
// (the app runs on a local server without its sign-in page) a line under the buttons says that
// signing in with Google needs the cloud configuration.
UISheet {
    id: root

    required property OnboardingLoginScreenModel model
    property bool appleAvailable: true
    property bool googleNeedsCloudConfiguration: false

    // Measured on each presentation; 0 until then, which leaves the form's default height.
    property real navigationHeight: 0

    title: OnboardingTexts.loginTitle(root.Env.appLocale)
    property real stackHeight: 0

    signal apple
    signal google

    objectName: "app-shell-onboarding-login-sheet"
    // The drag bar lies over the title row, which is the sheet's top.
    topPadding: 0
    fittedContentHeight: root.navigationHeight > 0 && root.stackHeight > 0
                         ? root.navigationHeight + root.stackHeight : 0
    Env.tint: root.Env.theme.text.primary

    onAboutToShow: {
        root.navigationHeight = 0;
        root.stackHeight = 0;
        root.model.appeared();
    }
    onClosed: root.model.disappeared()

    Binding {
        target: root.model
        property: "locale"
        value: root.Env.appLocale
    }

    NoticeAttachment {
        store: root.model.notices
    }

    Loader {
        anchors.fill: parent
        active: root.visible
        sourceComponent: Item {
            Item {
                id: titleRow

                width: parent.width
                height: 44
                onHeightChanged: root.navigationHeight = titleRow.height
                Component.onCompleted: root.navigationHeight = titleRow.height

                Text {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width)
                    text: OnboardingTexts.loginTitle(root.Env.appLocale)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: root.Env.theme.fonts.bodySemibold
                    color: root.Env.theme.text.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
            }

            Flickable {
                anchors.top: titleRow.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true
                contentWidth: width
                contentHeight: stack.height
                boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds
                                                       : Flickable.StopAtBounds
                ScrollBar.vertical: UIScrollBar {
                    policy: ScrollBar.AsNeeded
                }

                Column {
                    id: stack

                    width: parent.width
                    padding: root.Env.theme.spacing.twoXlarge
                    onHeightChanged: root.stackHeight = stack.height

                    FederatedAuthButtons {
                        width: stack.width - stack.leftPadding - stack.rightPadding
                        spacing: root.Env.theme.spacing.large
                        purpose: FederatedAuthButtonPurposes.FederatedAuthButtonPurpose.signIn
                        appleAvailable: root.appleAvailable
                        disabled: root.model.disabled
                        loadingProvider: root.model.loadingProvider
                        onApple: root.apple()
                        onGoogle: root.google()
                    }

                    Item {
                        width: 1
                        height: root.Env.theme.spacing.large
                        visible: cloudNote.visible
                    }

                    Text {
                        id: cloudNote

                        objectName: "app-shell-onboarding-login-cloud-configuration"
                        width: stack.width - stack.leftPadding - stack.rightPadding
                        visible: root.googleNeedsCloudConfiguration
                        text: OnboardingTexts.googleSignInNeedsCloudConfig(root.Env.appLocale)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font: root.Env.theme.fonts.meta
                        color: root.Env.theme.text.secondary
                    }
                }
            }
        }
    }
}
