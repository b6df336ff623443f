import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// Returns `stack` to its root when a new pending invitation token arrives: a change to a present
// token, compared by value, pops every pushed screen; a token that goes away, and the first
// value, change nothing.
Item {
    id: root

    // The pending token, or undefined.
    property var token: undefined
    required property StackView stack

    property var lastToken: undefined

    width: 0
    height: 0

    Component.onCompleted: root.lastToken = root.token

    onTokenChanged: {
        if (root.token === root.lastToken) {
            return;
        }
        root.lastToken = root.token;
        if (root.token !== undefined && root.token !== null) {
            root.stack.pop(null);
        }
    }
}
