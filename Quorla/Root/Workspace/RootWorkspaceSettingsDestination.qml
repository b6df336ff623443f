import QtQuick
import Quorla.UI
import Quorla.App

// The workspace settings route's screen: the workspace flows' host showing the current
// workspace's settings, with the store's notices in the window and its link-account prompt.
Item {
    id: destination

    required property RootWorkspaceHost host
    readonly property RootWorkspaceFeedback feedback: destination.host.makeFeedback(destination)

    RootWorkspaceContent {
        anchors.fill: parent
        host: destination.host
        settings: Component {
            RootWorkspaceSettingsContent {
                host: destination.host
            }
        }
    }

    AccountLinkRequiredPrompt {
        objectName: "app-shell-workspace-account-link"
        presented: destination.feedback.linkAccountConfirmation
        message: destination.feedback.linkMessage
        onPresentedWritten: presented => destination.feedback.writeLinkAccountConfirmation(
                                presented)
        onLink: destination.feedback.link()
    }
}
