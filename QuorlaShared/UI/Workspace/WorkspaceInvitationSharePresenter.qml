import QtQuick
import QtQuick.Controls.Basic
import Quorla.UI

// Presents the invitation share sheet while `item` holds an invitation, with the content that
// `content` gives for the item the presenter holds now: {message, url}, by default the item's
// own fields. Setting `item` to none closes the sheet; the user's closing writes none back
// through `itemWritten`. `source` is accepted and never read: the sheet belongs to this view,
// whatever anchor is passed.
Item {
    id: root

    // An invitation (an object with `message` and `url` by default), or undefined or null.
    property var item: undefined
    property var source: undefined
    property var content: item => ({
                                       "message": item.message,
                                       "url": item.url
                                   })

    signal itemWritten(var item)

    readonly property bool holdsItem: root.item !== undefined && root.item !== null
    readonly property var shown: root.holdsItem ? root.content(root.item) : undefined
    readonly property alias sheet: sheet

    function follow() {
        if (root.holdsItem && !sheet.opened && !sheet.visible) {
            sheet.open();
        } else if (!root.holdsItem && sheet.visible) {
            sheet.close();
        }
    }

    width: 0
    height: 0

    onHoldsItemChanged: root.follow()
    Component.onCompleted: root.follow()

    UISheet {
        id: sheet

        objectName: "app-shell-workspace-invitation-share-sheet"
        // It shows no heading; a screen reader names it by what opened it.
        title: WorkspaceSettingsRules.texts(root.Env.appLocale).createInvitation
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        fittedContentHeight: shareContent.implicitHeight
        onClosed: {
            if (root.holdsItem) {
                root.itemWritten(null);
            }
        }

        WorkspaceInvitationShareSheet {
            id: shareContent

            anchors.fill: parent
            message: root.shown !== undefined ? root.shown.message : ""
            url: root.shown !== undefined ? root.shown.url : ""
        }
    }
}
