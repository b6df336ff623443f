pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI
import Quorla.App

// The announcements screen over its host, which refreshes the feed in the view's language while
// the screen is shown and opens links through the view's open-URL action.
Item {
    id: root

    required property RootAnnouncementsHost host

    Binding {
        target: root.host
        property: "locale"
        value: root.Env.appLocale
    }

    Binding {
        target: root.host
        property: "urlOpener"
        value: root.Env.urlOpener
    }

    Component.onCompleted: root.host.appeared()
    Component.onDestruction: root.host.disappeared()

    AnnouncementsScreen {
        anchors.fill: parent
        model: root.host.screen
    }
}
