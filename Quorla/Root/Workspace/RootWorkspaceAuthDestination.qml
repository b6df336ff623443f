import QtQuick

// A screen pushed inside a workspace flow (the account-link screen the new-workspace sheet
// pushes): its content, closed once the account link turns ready. Only a change to ready closes
// it; a failed or cancelled link leaves it open.
Item {
    id: destination

    required property bool linkReady
    property Component content: null

    // Asks the flow's stack to drop this screen.
    signal dismiss

    onLinkReadyChanged: {
        if (destination.linkReady) {
            destination.dismiss();
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: destination.content
    }
}
