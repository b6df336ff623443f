import QtQuick
import Quorla.UI
import Quorla.App

// Over the root content: the analytics consent prompt while the analytics store asks for it. The
// store's initialisation starts when this appears.
Item {
    id: root

    required property RootProductAnalyticsHost host

    ProductAnalyticsConsentPrompt {
        objectName: "app-shell-analytics-consent"
        presented: root.host.presented
        choose: root.host.choose
        onPresentedWritten: presented => root.host.presented = presented
    }

    Component.onCompleted: root.host.appeared()
    Component.onDestruction: root.host.disappeared()
}
