import QtQuick
import Quorla.UI
import Quorla.App

// Without the bound pragma: the loader makes the screen in its own context.
// The attachment management route over its host: the screen while the store is loaded with a
// usage, the full-area state view otherwise (loading without an action, the error with a retry).
Item {
    id: content

    required property RootAttachmentManagementHost host

    Component.onCompleted: content.host.appear()
    Component.onDestruction: content.host.disappear()

    Loader {
        anchors.fill: parent
        active: content.host.screen !== null
        sourceComponent: AttachmentManagementScreen {
            model: content.host.screen
        }
    }

    AppStateView {
        id: stateView

        readonly property var texts: (content.host.state, content.host.texts(content.Env.appLocale))

        objectName: "app-shell-attachment-management-state"
        anchors.fill: parent
        visible: content.host.screen === null
        variant: content.host.state === "error" ? "error" : "loading"
        title: stateView.texts.title
        message: stateView.texts.message
        primaryAction: content.host.state === "error" ? ({
                                                              "label": stateView.texts.retryLabel,
                                                              "disabled": false
                                                          }) : null
        onPrimaryTriggered: content.host.retry()
    }
}
