import QtQuick
import Quorla.UI

// A form row that invites members to the workspace, with the add label "Invite to this
// workspace". Its own anchor lies behind it: a click first copies where the row is into the
// environment's share anchor, when one is set, so that the invitation's share picker points at
// the row, and then reports `triggered`.
TaskDetailAddRow {
    id: root

    required property string identifier

    signal triggered

    objectName: root.identifier
    label: TaskDetailAssigneeEditorTexts.inviteLabel(root.Env.appLocale)

    onClicked: {
        if (root.Env.activityShareAnchor !== null) {
            root.Env.activityShareAnchor.captureFrom(ownAnchor);
        }
        root.triggered();
    }

    UIPresentationAnchor {
        id: ownAnchor
    }

    UIPresentationAnchorView {
        anchor: ownAnchor
    }
}
