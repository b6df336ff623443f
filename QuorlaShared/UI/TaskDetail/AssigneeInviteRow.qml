import QtQuick
import Quorla.UI

// The invite row of the assignee pickers: a whole-row button with the add label "Invite to this
// workspace", named `identifier`. Its own anchor, made once for the row's life, is registered by
// a view behind the button that takes no input and has no role. A press first copies where the
// button is into the environment's share anchor, when one is set, so that the invitation's share
// picker points at the button, and then reports `triggered`.
TaskDetailAddRow {
    id: root

    required property string identifier

    signal triggered

    objectName: root.identifier
    // The section's rounded surface shows through at the corners.
    background: Item {}
    label: TaskDetailAssigneeEditorTexts.inviteLabel(root.Env.appLocale)

    onClicked: {
        if (root.Env.activityShareAnchor !== null) {
            root.Env.activityShareAnchor.captureFrom(buttonAnchor);
        }
        root.triggered();
    }

    UIPresentationAnchor {
        id: buttonAnchor
    }

    UIPresentationAnchorView {
        anchor: buttonAnchor
    }
}
