pragma ComponentBehavior: Bound

import QtQuick
import Quorla.UI
import Quorla.App

// The support form of one support route, over the store and the resolved route its content holds.
Item {
    id: root

    required property RootSupportHost host

    // Done was pressed.
    signal finished

    SupportRequestScreen {
        anchors.fill: parent
        store: root.host.store
        notices: root.host.notices
        navigator: root.host.navigator
        source: root.host.source
        kind: root.host.kind
        contextReference: root.host.contextReference
        onFinished: root.finished()
    }
}
