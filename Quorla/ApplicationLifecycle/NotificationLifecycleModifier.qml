import QtQuick
import Quorla.App

// Attached to the root content: the notification store exists and runs while this is shown, for
// whoever is signed in, and stops when it goes.
Item {
    id: root

    required property NotificationLifecycle lifecycle

    Component.onCompleted: root.lifecycle.appeared()
    Component.onDestruction: root.lifecycle.disappeared()
}
